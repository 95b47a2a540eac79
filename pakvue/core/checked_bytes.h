#pragma once
// Every read of a package goes through here: a field or range that does not lie wholly inside the
// bytes comes back empty instead of being read. The bytes are held in memory, or read from the package
// file as they are asked for, so that only the parts read (records, names, one file's data at a time)
// are ever in memory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pakvue {

class CheckedBytes {
public:
    explicit CheckedBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes), size_(bytes.size()) {}
    // The open file `fd` of `size` bytes, read with pread; the descriptor stays the caller's.
    CheckedBytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

    std::uint64_t size() const { return size_; }

    bool holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size() && length <= size() - offset;
    }

    // From a file, the range stays valid until the next call of range().
    std::optional<std::span<const std::uint8_t>> range(std::uint64_t offset, std::uint64_t length) const;

    std::optional<std::uint16_t> u16(std::uint64_t offset) const;
    std::optional<std::uint32_t> u32(std::uint64_t offset) const;

    // A file's data, which holds() vouched for: from memory as it stands; from a file read into `buffer`
    // (from any thread), shorter when the file was cut short meanwhile.
    std::span<const std::uint8_t> data(std::uint64_t offset, std::uint64_t length, std::vector<std::uint8_t>& buffer) const;

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    static constexpr std::size_t kBlocks = 8;  // records and the names they point to are read in turns

    struct Block {
        std::uint64_t start = UINT64_MAX;
        std::vector<std::uint8_t> bytes;
    };

    // Copies what holds() vouched for into `to`, through the blocks; false when the file fell short.
    bool read(std::uint64_t offset, std::size_t length, std::uint8_t* to) const;
    const Block& blockAt(std::uint64_t start) const;

    std::span<const std::uint8_t> bytes_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    mutable std::array<Block, kBlocks> blocks_;
    mutable std::vector<std::uint8_t> range_;
};

}  // namespace pakvue
