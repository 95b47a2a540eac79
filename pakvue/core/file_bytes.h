#pragma once
// A file the hex view shows, read as it is looked at: only the blocks of the rows drawn are ever in
// memory, so a copy of gigabytes costs no more than a small one. A file cut short after it was opened
// shows nothing past its new end.

#include "pakvue/core/checked_bytes.h"
#include "platform/core/expected.h"

#include <cstdint>
#include <filesystem>

namespace pakvue {

class FileBytes {
public:
    FileBytes() = default;  // no file: no bytes
    // Found without regard to letter case. The error names the file as given when it cannot be opened
    // or is no regular file (never waiting on a pipe nor reading a device without end).
    static platform::Expected<FileBytes> open(const std::filesystem::path& file);

    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    ~FileBytes();

    const CheckedBytes& bytes() const { return bytes_; }
    std::uint64_t size() const { return bytes_.size(); }

private:
    FileBytes(int fd, std::uint64_t size) : fd_(fd), bytes_(fd, size) {}

    int fd_ = -1;
    CheckedBytes bytes_{std::span<const std::uint8_t>()};
};

}  // namespace pakvue
