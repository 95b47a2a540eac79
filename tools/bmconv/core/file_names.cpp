#include "tools/bmconv/core/file_names.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

namespace bmconv {

std::optional<std::filesystem::path> existingFile(const std::string& name) {
    std::optional<std::filesystem::path> found = platform::findIgnoringCase(platform::localPath(name));
    std::error_code error;
    if (found && !std::filesystem::is_regular_file(*found, error)) return std::nullopt;
    return found;
}

std::filesystem::path outputFile(const std::string& name) { return platform::localPath(name); }

std::string alphaCompanionName(const std::string& name) {
    const std::size_t folderEnd = name.find_last_of("\\/");
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && (folderEnd == std::string::npos || dot > folderEnd);
    return (hasExtension ? name.substr(0, dot) : name) + "-alpha.bmp";
}

}  // namespace bmconv
