/*
 * Wraps an open folder descriptor and does each lookup, deletion and removal relative to it with
 * the *at calls, so a folder renamed or replaced under its path is left alone. A name is tried
 * first in its exact spelling, then matched without case against a sorted listing. A move hands
 * the descriptor over and leaves -1 behind, so only the new owner closes it.
 */
#include "platform/core/held_folder.h"

#include "platform/core/file_descriptor.h"
#include "platform/core/letter_case.h"
#include "platform/core/read_only.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Never inherited: a child left running (an editor) must not keep a folder, nor a claim on it, once its
// parent ends.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Pairs the name with the system's words for the errno value, as ENOENT gives "No such file or
// directory".
Error fail(std::string_view name, int code) { return {std::string(name), std::strerror(code)}; }

// Device and inode together identify an entry; an inode number alone can repeat across file
// systems.
bool sameEntry(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The names in the folder, in name order, read through an opening of its own so that the held one is
// left as it is.
std::vector<std::string> namesIn(int folder) {
    std::vector<std::string> names;
    // fdopendir takes this descriptor over, so closedir closes it; it is closed here by hand only
    // when fdopendir fails.
    const int reading = ::openat(folder, ".", kFolderFlags);
    if (reading < 0) return names;
    DIR* entries = ::fdopendir(reading);
    if (entries == nullptr) {
        ::close(reading);
        return names;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(entries);
    // Sorting makes the case-insensitive match pick the same entry each time, whatever order
    // readdir gives.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

HeldFolder::HeldFolder(HeldFolder&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

// The self check keeps a self-move from closing the descriptor it would then go on holding.
HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
    if (this != &other) {
        if (held()) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

HeldFolder::~HeldFolder() {
    if (held()) ::close(descriptor_);
}

Expected<HeldFolder> HeldFolder::open(const fs::path& path) {
    const int descriptor = ::open(path.c_str(), kFolderFlags);
    if (descriptor < 0) return fail(path.string(), errno);
    return HeldFolder(descriptor);
}

bool HeldFolder::isNamedBy(const fs::path& path) const {
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor_, &held) == 0 && ::stat(path.c_str(), &named) == 0 && sameEntry(held, named);
}

std::string HeldFolder::entryName(std::string_view name) const {
    struct stat info {};
    const std::string given(name);
    // AT_SYMLINK_NOFOLLOW lets an exact name that is a link, even one that leads nowhere, count as
    // present.
    if (::fstatat(descriptor_, given.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return given;
    for (const std::string& entry : namesIn(descriptor_)) {
        if (sameIgnoringCase(entry, name)) return entry;
    }
    return given;
}

Expected<HeldFolder> HeldFolder::subFolder(std::string_view name) const {
    const int descriptor = ::openat(descriptor_, entryName(name).c_str(), kFolderFlags);
    if (descriptor < 0) return fail(name, errno);
    return HeldFolder(descriptor);
}

std::vector<std::string> HeldFolder::fileNames() const {
    std::vector<std::string> files;
    for (std::string& name : namesIn(descriptor_)) {
        struct stat info {};
        if (::fstatat(descriptor_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // A link is judged as the link itself, so a link to a folder is listed among the files
        // too.
        if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) files.push_back(std::move(name));
    }
    return files;
}

std::optional<Error> HeldFolder::deleteFile(std::string_view name) const {
    const std::string entry = entryName(name);
    struct stat info {};
    if (::fstatat(descriptor_, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return fail(name, errno);
    // refusalToDelete gives an errno value, or zero when the deletion may go ahead.
    if (const int refused = refusalToDelete(info)) return fail(name, refused);
    if (::unlinkat(descriptor_, entry.c_str(), 0) != 0) return fail(name, errno);
    return std::nullopt;
}

std::optional<Error> HeldFolder::removeFolder(std::string_view name) const {
    if (::unlinkat(descriptor_, entryName(name).c_str(), AT_REMOVEDIR) != 0) return fail(name, errno);
    return std::nullopt;
}

std::optional<Error> HeldFolder::removeFrom(const fs::path& path) const {
    // A path ending in a separator, as "a/b/", has no filename, so its parent path "a/b" names the
    // entry.
    const fs::path entry = path.has_filename() ? path : path.parent_path();
    // A bare name is looked up in the working folder.
    const FileDescriptor parent(::open(entry.has_parent_path() ? entry.parent_path().c_str() : ".", kFolderFlags));
    if (!parent.valid()) return fail(path.string(), errno);
    const std::string name = entry.filename().string();
    struct stat held {};
    struct stat named {};
    if (::fstat(descriptor_, &held) != 0 || ::fstatat(parent.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return fail(path.string(), errno);
    // Without following links, a link to this folder has its own inode and so does not match.
    if (!sameEntry(held, named)) return Error{path.string(), "another folder or a link stands under its name"};
    if (::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR) != 0) return fail(path.string(), errno);
    return std::nullopt;
}

}  // namespace platform
