/*
 * Keeps a folder mark in one extended attribute on the folder itself: the open's text, followed by
 * a suffix once it is finished, which reading strips off again.
 */
#include "platform/core/folder_mark.h"

#include <sys/xattr.h>

#include <cerrno>
#include <string_view>

namespace platform {

namespace {

constexpr char kMarkAttribute[] = "user.pakvue.open";
constexpr std::string_view kFinished = ";finished";
constexpr std::size_t kLongestMark = 64;

}  // namespace

std::optional<FolderMark> readFolderMark(const std::filesystem::path& folder) {
    char stored[kLongestMark];
    const ssize_t length = ::lgetxattr(folder.c_str(), kMarkAttribute, stored, sizeof stored);
    if (length < 0) return std::nullopt;
    FolderMark mark{std::string(stored, static_cast<std::size_t>(length))};
    // Stored "abc;finished" reads as open "abc", finished; stored "abc" reads as open "abc", not
    // finished.
    if (mark.open.ends_with(kFinished)) {
        mark.open.resize(mark.open.size() - kFinished.size());
        mark.finished = true;
    }
    return mark;
}

void writeFolderMark(const std::filesystem::path& folder, const FolderMark& mark) {
    const std::string stored = mark.open + (mark.finished ? std::string(kFinished) : std::string());
    ::lsetxattr(folder.c_str(), kMarkAttribute, stored.data(), stored.size(), 0);
}

bool keepsFolderMarks(const std::filesystem::path& folder) {
    char stored[kLongestMark];
    // Only ENOTSUP means the file system keeps no marks; a folder without the attribute yet fails
    // with another error and still counts.
    return ::lgetxattr(folder.c_str(), kMarkAttribute, stored, sizeof stored) >= 0 || errno != ENOTSUP;
}

}  // namespace platform
