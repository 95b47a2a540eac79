/*
 * Reads little-endian fields and byte ranges either from a span in memory or, when a descriptor
 * was given, from the file through a cache of eight 64 KiB blocks. u16, u32 and range check bounds
 * with holds() before calling read(), which copies block by block through blockAt(). A block
 * shorter than the declared size allows means the file ended early, and read() reports failure.
 * data() skips the cache and reads straight into the caller's buffer.
 */
#include "pakvue/core/checked_bytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pakvue {

namespace {

// Reads up to `length` bytes at `offset`; fewer only at the file's end.
std::size_t readAt(int fd, std::uint64_t offset, std::size_t length, std::uint8_t* to) {
    // pread leaves the descriptor's file offset untouched, so no seek is needed; EINTR retries,
    // while end of file (0) or an error stops with what was filled so far.
    std::size_t filled = 0;
    while (filled < length) {
        const ssize_t got = ::pread(fd, to + filled, length - filled, static_cast<off_t>(offset + filled));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

}  // namespace

const CheckedBytes::Block& CheckedBytes::blockAt(std::uint64_t start) const {
    // Direct-mapped cache: the block starting at 65536·k goes to slot k mod 8. For example, start
    // 589824 (k = 9) shares slot 1 with start 65536 and evicts it.
    Block& block = blocks_[(start / kBlockSize) % kBlocks];
    // Starts are multiples of kBlockSize, so the initial UINT64_MAX always misses.
    if (block.start != start) {
        // The last block is cut to the declared size: size 100000 and start 65536 ask for 34464
        // bytes. The second resize keeps only what pread returned.
        block.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, size_ - start)));
        block.bytes.resize(readAt(fd_, start, block.bytes.size(), block.bytes.data()));
        block.start = start;
    }
    return block;
}

bool CheckedBytes::read(std::uint64_t offset, std::size_t length, std::uint8_t* to) const {
    if (fd_ < 0) {
        // In memory, the caller's holds() check is the only bound.
        std::memcpy(to, bytes_.data() + offset, length);
        return true;
    }
    while (length > 0) {
        const std::uint64_t start = offset - offset % kBlockSize;
        const Block& block = blockAt(start);
        const auto within = static_cast<std::size_t>(offset - start);
        // The file holds fewer bytes than its declared size at this offset.
        if (within >= block.bytes.size()) return false;
        const std::size_t taken = std::min(length, block.bytes.size() - within);
        std::memcpy(to, block.bytes.data() + within, taken);
        to += taken;
        offset += taken;
        length -= taken;
    }
    return true;
}

std::optional<std::span<const std::uint8_t>> CheckedBytes::range(std::uint64_t offset, std::uint64_t length) const {
    if (!holds(offset, length)) return std::nullopt;
    if (fd_ < 0) return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    range_.resize(static_cast<std::size_t>(length));
    if (!read(offset, range_.size(), range_.data())) return std::nullopt;
    return std::span<const std::uint8_t>(range_);
}

std::optional<std::uint16_t> CheckedBytes::u16(std::uint64_t offset) const {
    std::uint8_t at[2];
    if (!holds(offset, 2) || !read(offset, 2, at)) return std::nullopt;
    // Little-endian: bytes 0x34 0x12 give 0x1234.
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::optional<std::uint32_t> CheckedBytes::u32(std::uint64_t offset) const {
    std::uint8_t at[4];
    if (!holds(offset, 4) || !read(offset, 4, at)) return std::nullopt;
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::span<const std::uint8_t> CheckedBytes::data(std::uint64_t offset, std::uint64_t length,
                                                 std::vector<std::uint8_t>& buffer) const {
    if (fd_ < 0) return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    buffer.resize(static_cast<std::size_t>(length));
    // The result is shorter than length when the file ended early; no failure is reported.
    buffer.resize(readAt(fd_, offset, buffer.size(), buffer.data()));
    return buffer;
}

}  // namespace pakvue
