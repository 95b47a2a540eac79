#pragma once
// Numbers as a description writes them: decimal, or hexadecimal after "0x", with an optional sign.

#include <cstdint>
#include <optional>
#include <string_view>

namespace makesis {

// The value when the whole text is one number that fits 32 bits, signed or unsigned
// (-2147483648 to 4294967295); nullopt otherwise.
std::optional<std::int64_t> parseNumber(std::u16string_view text);

}  // namespace makesis
