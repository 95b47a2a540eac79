/*
 * Builds a byte buffer by appending little-endian 16- and 32-bit values or raw bytes. It also lets
 * earlier positions be read back or overwritten once later data decides their value.
 */
#pragma once
// Little-endian numbers appended to a growing byte buffer, and patched in place afterwards.

#include <cstdint>
#include <span>
#include <vector>

namespace makesis {

class ByteWriter {
public:
    void u16(std::uint16_t value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        // The low half goes first, so 0x12345678 becomes the bytes 78 56 34 12.
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void append(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    void fill(std::size_t count, std::uint8_t value) { bytes_.insert(bytes_.end(), count, value); }

    // offset + 1 must be less than size(); operator[] does not check it.
    void patch16(std::size_t offset, std::uint16_t value) {
        bytes_[offset] = static_cast<std::uint8_t>(value);
        bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    void patch32(std::size_t offset, std::uint32_t value) {
        patch16(offset, static_cast<std::uint16_t>(value));
        patch16(offset + 2, static_cast<std::uint16_t>(value >> 16));
    }
    // Reads back what u32 or patch32 stored, in the same byte order; offset + 3 must be less than
    // size().
    std::uint32_t read32(std::size_t offset) const {
        return static_cast<std::uint32_t>(bytes_[offset]) | static_cast<std::uint32_t>(bytes_[offset + 1]) << 8 |
               static_cast<std::uint32_t>(bytes_[offset + 2]) << 16 |
               static_cast<std::uint32_t>(bytes_[offset + 3]) << 24;
    }

    std::size_t size() const { return bytes_.size(); }
    // A mutable reference, so callers can change the buffer or move it out.
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace makesis
