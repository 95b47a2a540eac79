#pragma once
// An open file descriptor that is closed when it goes out of scope, and the read of one to its end.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// Reads to the end of the file, or until `take` refuses a piece; false when a read fails (errno says why).
template <class Take>
bool readInPieces(int fd, Take take) {
    std::uint8_t piece[65536];
    for (;;) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0 || !take(std::span<const std::uint8_t>(piece, static_cast<std::size_t>(got)))) return true;
    }
}

}  // namespace platform
