#include "files.h"

#include "file_attributes.h"
#include "file_descriptor.h"
#include "paths.h"
#include "read_only.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

Error fail(const fs::path& path, int code) {
    return Error{path.string(), std::strerror(code)};
}

Error failWith(const fs::path& path, const std::error_code& error) {
    return fail(path, error.value());
}

Error errorOf(const fs::path& path) {
    return fail(path, errno);
}

// An existing entry of the given kind, found without regard to case, or why there is none.
Expected<fs::path> existing(const fs::path& path, fs::file_type wanted) {
    auto found = findIgnoringCase(path);
    if (!found) return fail(path, ENOENT);
    std::error_code error;
    fs::file_type type = fs::status(*found, error).type();
    if (type != wanted) return fail(path, wanted == fs::file_type::directory ? ENOTDIR : EISDIR);
    return *found;
}

// Windows refuses to replace a file its user may not write, whatever the folder allows. Root may write
// any file, so for root only a read-only one is refused.
bool mayNotReplace(const fs::path& file, const struct stat& info) {
    return isReadOnly(info) || (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
}

// The longest name the folder's file system takes.
std::size_t longestNameIn(const fs::path& folder) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// A name beside the target that no other writer uses at the same time. It is never longer than the
// folder takes: the target's name is cut, at the start of a character, to leave room for the rest.
fs::path temporaryNameBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const std::string suffix = ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const fs::path folder = target.parent_path();
    std::string name = target.filename().string();
    const std::size_t longest = longestNameIn(folder);
    const std::size_t room = longest > suffix.size() + 1 ? longest - suffix.size() - 1 : 0;
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return folder / ("." + name + suffix);
}

int createTemporaryBeside(const fs::path& target, fs::path& temporary, RemovedWhenStopped& guard, mode_t mode) {
    for (;;) {
        temporary = temporaryNameBeside(target);
        int fd = guard.create(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

}  // namespace

bool fileExists(const fs::path& path) {
    return existing(path, fs::file_type::regular).ok();
}

bool folderExists(const fs::path& path) {
    return existing(path, fs::file_type::directory).ok();
}

bool sameFile(const fs::path& first, const fs::path& second) {
    auto one = findIgnoringCase(first);
    auto other = findIgnoringCase(second);
    std::error_code error;
    return one && other && fs::equivalent(*one, *other, error);
}

std::optional<std::uintmax_t> fileSize(const fs::path& path) {
    auto found = existing(path, fs::file_type::regular);
    if (!found) return std::nullopt;
    std::error_code error;
    std::uintmax_t size = fs::file_size(*found, error);
    if (error) return std::nullopt;
    return size;
}

Expected<Bytes> readWholeFile(const fs::path& path) {
    fs::path found = resolveIgnoringCase(path);
    FileDescriptor file(::open(found.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) return errorOf(path);
    Bytes bytes;
    // Room for the whole file at once; a file that grows while it is read still reads to its end.
    struct stat info {};
    if (::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
    const bool read = readInPieces(file.get(), [&bytes](std::span<const std::uint8_t> piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        return true;
    });
    if (!read) return errorOf(path);
    return bytes;
}

AtomicFile::AtomicFile(const fs::path& path, Name name)
    : path_(path), target_(name == Name::alreadyResolved ? path : resolveIgnoringCase(path)) {
    std::error_code linkError;
    // A link stays a link: the file it points to is the one replaced.
    if (fs::is_symlink(target_, linkError) && fs::exists(target_, linkError)) target_ = fs::canonical(target_, linkError);
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0) replaced_ = old;
    // Only a regular file is replaced: a name that is, or links to, a device, a pipe or a folder keeps
    // what it names, and the write fails as one into a file that cannot be written.
    if (replaced_ && !S_ISREG(replaced_->st_mode)) {
        failure_ = Error{path_.string(), kNotARegularFile};
        return;
    }
    if (replaced_ && mayNotReplace(target_, *replaced_)) {
        errno = EACCES;
        failure_ = errorOf(path_);
        return;
    }
    // A replacement stays private while it is written, and takes what the old file had once it is
    // complete: a write would clear set-id bits and a capability given before it.
    fd_ = createTemporaryBeside(target_, temporary_, stopGuard_, replaced_ ? 0600 : 0666);
    if (fd_ < 0) fail();
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicFile::setPermissionsOfNewFile(fs::perms permissions) {
    if (fd_ >= 0 && !replaced_) ::fchmod(fd_, static_cast<mode_t>(permissions) & 07777);
}

void AtomicFile::fail() {
    if (!failure_) failure_ = errorOf(path_);
}

void AtomicFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    while (!failure_ && !bytes.empty()) {
        ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return fail();
        bytes = bytes.subspan(static_cast<std::size_t>(written));
        offset += static_cast<std::uint64_t>(written);
    }
}

std::optional<Error> AtomicFile::commit() {
    if (failure_) return failure_;
    if (replaced_) {
        if (int error = takeOverAttributes(target_, *replaced_, fd_)) {
            errno = error;
            fail();
            return failure_;
        }
    }
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail();
        return failure_;
    }
    temporary_.clear();
    stopGuard_.release();
    return std::nullopt;
}

namespace {

std::optional<Error> writeAtomic(AtomicFile& file, std::span<const std::uint8_t> bytes) {
    file.writeAt(0, bytes);
    return file.commit();
}

}  // namespace

std::optional<Error> writeFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
    AtomicFile file(path);
    return writeAtomic(file, bytes);
}

std::optional<Error> writeResolvedFileAtomic(const fs::path& resolved, std::span<const std::uint8_t> bytes) {
    AtomicFile file(resolved, AtomicFile::Name::alreadyResolved);
    return writeAtomic(file, bytes);
}

std::optional<Error> writeWholeFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return writeFileAtomic(path, bytes);
}

namespace {

// The source's bytes written through a temporary file beside the target, which takes its name only
// once all of them are written; a new file gets the source's permissions as a copy has them.
std::optional<Error> copyThroughTemporary(const fs::path& source, const fs::path& from, const fs::path& to) {
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!in.valid() || ::fstat(in.get(), &info) != 0) return errorOf(from);
    AtomicFile out(to);
    if (out.failure()) return out.failure();
    out.setPermissionsOfNewFile(static_cast<fs::perms>(info.st_mode));
    std::uint64_t offset = 0;
    const bool read = readInPieces(in.get(), [&out, &offset](std::span<const std::uint8_t> piece) {
        out.writeAt(offset, piece);
        offset += piece.size();
        return !out.failure();
    });
    if (!read) return errorOf(from);
    return out.commit();
}

}  // namespace

std::optional<Error> copyFile(const fs::path& from, const fs::path& to, bool failIfExists) {
    auto source = existing(from, fs::file_type::regular);
    if (!source) return source.error();
    fs::path target = resolveIgnoringCase(to);
    std::error_code error;
    if (fs::exists(target, error) && fs::equivalent(*source, target, error)) return fail(to, EBUSY);
    if (failIfExists && fs::exists(fs::symlink_status(target, error))) return fail(to, EEXIST);
    return copyThroughTemporary(*source, from, to);
}

std::optional<Error> moveFile(const fs::path& from, const fs::path& to) {
    auto source = findIgnoringCase(from);
    if (!source) return fail(from, ENOENT);
    fs::path target = resolveIgnoringCase(to);
    std::error_code error;
    if (fs::exists(target, error) && fs::equivalent(*source, target, error)) {
        // The same entry under another spelling: Windows renames it to the new letter case.
        target = target.parent_path() / to.filename();
        if (target == *source) return std::nullopt;
    } else if (fs::exists(target, error)) {
        return fail(to, EEXIST);
    }
    int result = ::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    // A file system that cannot refuse to replace: the check above has to do.
    if (result != 0 && errno == EINVAL) result = ::rename(source->c_str(), target.c_str());
    if (result == 0) return std::nullopt;
    int code = errno;
    if (code == EXDEV && fs::is_regular_file(*source, error)) {
        // Another file system: a file is copied and the original removed, as Windows does between drives.
        if (auto failed = copyThroughTemporary(*source, from, to)) return failed;
        if (!fs::remove(*source, error)) return failWith(from, error);
        return std::nullopt;
    }
    return fail(from, code);
}

std::optional<Error> deleteFile(const fs::path& path) {
    auto found = findIgnoringCase(path);
    if (!found) return fail(path, ENOENT);
    struct stat info {};
    if (::lstat(found->c_str(), &info) != 0) return errorOf(path);
    if (const int refused = refusalToDelete(info)) return fail(path, refused);
    if (::unlink(found->c_str()) != 0) return errorOf(path);
    return std::nullopt;
}

std::optional<Error> createFolder(const fs::path& path) {
    fs::path target = resolveIgnoringCase(path);
    if (::mkdir(target.c_str(), 0777) != 0) return errorOf(path);
    return std::nullopt;
}

std::optional<Error> createFolders(const fs::path& path) {
    fs::path target = resolveIgnoringCase(path);
    std::error_code error;
    fs::create_directories(target, error);
    if (error) return failWith(path, error);
    if (!fs::is_directory(target, error)) return fail(path, ENOTDIR);
    return std::nullopt;
}

std::optional<Error> removeFolder(const fs::path& path) {
    auto found = existing(path, fs::file_type::directory);
    if (!found) return found.error();
    if (::rmdir(found->c_str()) != 0) return errorOf(path);
    return std::nullopt;
}

}  // namespace platform
