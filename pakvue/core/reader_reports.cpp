#include "pakvue/core/reader_reports.h"

#include "pakvue/core/hex_text.h"

namespace pakvue::reports {

namespace {

std::string range(std::uint64_t offset, std::uint64_t end) { return hex8(offset) + " " + hex8(end); }

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

std::string caption(std::uint64_t offset, std::uint64_t end) { return "Error caption " + range(offset, end); }

std::string segment(std::size_t listed, std::uint64_t offset, std::uint64_t end) {
    return "Error segment " + std::to_string(listed) + ": " + range(offset, end);
}

std::string filename(std::string_view name, std::size_t listed, std::uint64_t offset, std::uint64_t end) {
    return "Error filename " + quoted(name) + " " + std::to_string(listed) + ": " + range(offset, end);
}

std::string record(std::size_t listed, std::uint64_t position) {
    return "Error record " + std::to_string(listed) + ": " + hex8(position);
}

std::string source(std::size_t listed, std::uint64_t offset, std::uint64_t end) {
    return "Error source " + std::to_string(listed) + ": " + range(offset, end);
}

std::string languages(std::size_t listed, std::uint64_t position) {
    return "Error languages " + std::to_string(listed) + ": " + hex8(position);
}

std::string packageName(std::uint64_t offset, std::uint64_t end) { return "Error name " + range(offset, end); }

std::string inflateFailed(std::string_view name) { return "Error inflating " + quoted(name); }

std::string space(std::uint64_t needed, std::uint64_t available) {
    return "Error space: " + hex8(needed) + " needed, " + hex8(available) + " free";
}

std::string dataEndsEarly(std::string_view name) { return "Error inflating " + quoted(name) + ": data ends early"; }

}  // namespace pakvue::reports
