/*
 * Opens a file for the hex view and owns its descriptor, which the CheckedBytes it holds reads
 * from. The move operations hand the descriptor over and leave the source with -1 and empty bytes,
 * so only one object ever closes it.
 */
#include "pakvue/core/file_bytes.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace pakvue {

platform::Expected<FileBytes> FileBytes::open(const std::filesystem::path& file) {
    // O_NONBLOCK keeps the open from blocking on a pipe with no writer; the type check below then
    // turns such a file away.
    const int fd = ::open(platform::resolveIgnoringCase(file).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        // errno is saved before close can change it, and a failed fstat still closes the
        // descriptor it was given.
        const int code = errno;
        if (fd >= 0) ::close(fd);
        return platform::Error{file.string(), std::generic_category().message(code)};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return platform::Error{file.string(), platform::kNotARegularFile};
    }
    // The size is the one fstat reported at open time.
    return FileBytes(fd, static_cast<std::uint64_t>(info.st_size));
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), bytes_(std::exchange(other.bytes_, CheckedBytes(std::span<const std::uint8_t>()))) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        bytes_ = std::exchange(other.bytes_, CheckedBytes(std::span<const std::uint8_t>()));
    }
    return *this;
}

FileBytes::~FileBytes() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace pakvue
