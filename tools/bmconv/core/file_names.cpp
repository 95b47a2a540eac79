/*
 * Maps names from command files onto local paths. existingFile finds the name regardless of letter
 * case, then accepts only a regular file; any other file type becomes a phrase that reads after
 * the name. outputFile only converts the name. alphaCompanionName derives the alpha picture's name
 * from the text alone.
 */
#include "tools/bmconv/core/file_names.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

namespace bmconv {

namespace {

std::string notAFile(std::filesystem::file_type type) {
    using Type = std::filesystem::file_type;
    switch (type) {
    case Type::directory: return "is a folder, not a file";
    case Type::character:
    case Type::block: return "is a device, not a file";
    case Type::fifo: return "is a pipe, not a file";
    case Type::socket: return "is a socket, not a file";
    // This case covers every other type, including the none or not_found type that status gives
    // when it fails.
    default: return "is not a regular file";
    }
}

}  // namespace

platform::Expected<std::filesystem::path> existingFile(const std::string& name) {
    const std::optional<std::filesystem::path> found = platform::findIgnoringCase(platform::localPath(name));
    if (!found) return platform::Error{name, "no such file"};
    std::error_code error;
    // The error code is not tested. When status fails, the type it returns is not regular, so the
    // failure is reported through notAFile instead of being thrown.
    const std::filesystem::file_type type = std::filesystem::status(*found, error).type();
    if (type != std::filesystem::file_type::regular) return platform::Error{name, notAFile(type)};
    return *found;
}

std::filesystem::path outputFile(const std::string& name) { return platform::localPath(name); }

std::string alphaCompanionName(const std::string& name) {
    const std::size_t folderEnd = name.find_last_of("\\/");
    const std::size_t dot = name.rfind('.');
    // A dot only counts as an extension when it comes after the last folder separator. So
    // "Pic.d\x" becomes "Pic.d\x-alpha.bmp", while "x.bmp" becomes "x-alpha.bmp".
    const bool hasExtension = dot != std::string::npos && (folderEnd == std::string::npos || dot > folderEnd);
    return (hasExtension ? name.substr(0, dot) : name) + "-alpha.bmp";
}

}  // namespace bmconv
