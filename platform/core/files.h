#pragma once
// File operations with Windows' letter-case rule: every lookup of an existing file or folder finds it
// when only the case differs; a new file gets the name as given.

#include "expected.h"
#include "stop_removal.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// The reason given when a name that must be a file names a device, a pipe or a folder.
inline constexpr char kNotARegularFile[] = "Not a regular file";

bool fileExists(const std::filesystem::path& path);    // a file, not a folder
bool folderExists(const std::filesystem::path& path);
std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path);
// Both name one existing file: letter case, links and hard links considered.
bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second);

Expected<Bytes> readWholeFile(const std::filesystem::path& path);
// Writes under a temporary name in the same folder, then renames into place, so no half-written file
// ever stands under the real name. Replaces an existing regular file, and nothing else.
std::optional<Error> writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// The same for a path resolveIgnoringCase already gave: its folder is not looked through again (a
// converter writing hundreds of pictures into one folder resolves their names once, before the first).
std::optional<Error> writeResolvedFileAtomic(const std::filesystem::path& resolved, std::span<const std::uint8_t> bytes);
// The same written piece by piece, at any offset (a head filled in last): the file appears under its
// name only at commit(); a file never committed is removed. A file replaced keeps what it had (owner
// and group where this process may give them, extended attributes and ACL, permission bits); one this
// process may not write is refused ("Permission denied"), whatever its folder allows, as Windows refuses
// it. A file with other names (hard links) is replaced under this one only; the others keep the old.
class AtomicFile {
public:
    enum class Name { lookedUpIgnoringCase, alreadyResolved };
    explicit AtomicFile(const std::filesystem::path& path, Name name = Name::lookedUpIgnoringCase);  // check failure()
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    const std::optional<Error>& failure() const { return failure_; }  // the first one; later calls do nothing
    // The permissions it gets when it is a new file (a copy takes its source's).
    void setPermissionsOfNewFile(std::filesystem::perms permissions);
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    std::optional<Error> commit();

private:
    void fail();

    std::filesystem::path path_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    RemovedWhenStopped stopGuard_;
    int fd_ = -1;
    std::optional<struct stat> replaced_;  // the file replaced, as it was when the write began
    std::optional<Error> failure_;
};

// The whole-file write of the resource writer and the package description: the same replacement as
// writeFileAtomic, so a write that fails halfway leaves the earlier file as it was.
std::optional<Error> writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Each gives the failure with the system's reason in words ("No such file or directory"), nullopt on
// success.
// CopyFile: replaces the target unless failIfExists, through AtomicFile and by its rules (a link's file
// is replaced, a target that is no regular file is refused), so a failed copy costs no file.
std::optional<Error> copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool failIfExists);
// MoveFile: never replaces an existing target. Onto another file system a file is copied as copyFile
// copies it, and the original removed once the copy stands.
std::optional<Error> moveFile(const std::filesystem::path& from, const std::filesystem::path& to);
std::optional<Error> deleteFile(const std::filesystem::path& path);     // files only; read-only files are not deleted
std::optional<Error> createFolder(const std::filesystem::path& path);   // one level; fails when it exists
std::optional<Error> createFolders(const std::filesystem::path& path);  // with every missing parent
std::optional<Error> removeFolder(const std::filesystem::path& path);   // an empty folder only

}  // namespace platform
