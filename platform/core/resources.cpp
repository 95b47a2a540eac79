/*
 * Keeps one process-wide table from a type and a name to a span of bytes that generated code
 * registers. The table is then used for lookups and for writing one resource out as a file.
 */
#include "resources.h"

#include "files.h"

#include <map>
#include <string>
#include <utility>

namespace platform {
namespace {

using Key = std::pair<std::string, std::string>;

std::map<Key, std::span<const std::uint8_t>>& registry() {
    // A function-local static is built on first use, so registrations made from other files'
    // static initializers do not depend on their order.
    static std::map<Key, std::span<const std::uint8_t>> entries;
    return entries;
}

}  // namespace

void registerResource(std::string_view type, std::string_view name, std::span<const std::uint8_t> bytes) {
    // Registering the same type and name again replaces the earlier span. The span only views the
    // bytes, which must outlive the table.
    registry()[{std::string(type), std::string(name)}] = bytes;
}

std::optional<std::span<const std::uint8_t>> findResource(std::string_view type, std::string_view name) {
    auto found = registry().find({std::string(type), std::string(name)});
    if (found == registry().end()) return std::nullopt;
    return found->second;
}

std::optional<Error> writeResourceToFile(std::string_view type, std::string_view name,
                                         const std::filesystem::path& file) {
    auto bytes = findResource(type, name);
    // The error names the file and the missing "type/name" pair.
    if (!bytes) return Error{file.string(), "No resource " + std::string(type) + "/" + std::string(name)};
    return writeWholeFile(file, *bytes);
}

}  // namespace platform
