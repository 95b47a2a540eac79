#pragma once
// Every read of a package goes through here: a field or range that does not lie wholly inside the
// bytes comes back empty instead of being read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pakvue {

class CheckedBytes {
public:
    explicit CheckedBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t size() const { return bytes_.size(); }

    bool holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size() && length <= size() - offset;
    }

    std::optional<std::span<const std::uint8_t>> range(std::uint64_t offset, std::uint64_t length) const {
        if (!holds(offset, length)) return std::nullopt;
        return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }

    std::optional<std::uint16_t> u16(std::uint64_t offset) const {
        if (!holds(offset, 2)) return std::nullopt;
        const std::uint8_t* at = bytes_.data() + offset;
        return static_cast<std::uint16_t>(at[0] | at[1] << 8);
    }

    std::optional<std::uint32_t> u32(std::uint64_t offset) const {
        if (!holds(offset, 4)) return std::nullopt;
        const std::uint8_t* at = bytes_.data() + offset;
        return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
               static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace pakvue
