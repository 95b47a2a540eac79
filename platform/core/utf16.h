#pragma once
// UTF-16 text and the byte-order marks that Windows programs put at the start of a text file: the UTF-8
// of the platform to UTF-16 units and back, and the units of a file in either byte order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::u16string utf16FromUtf8(std::string_view utf8);  // a malformed sequence becomes U+FFFD
std::string utf8FromUtf16(std::u16string_view text);  // a lone surrogate becomes U+FFFD

enum class TextMark { None, Utf8, Utf16Le, Utf16Be };

TextMark markOf(std::span<const std::uint8_t> bytes);
std::span<const std::uint8_t> markBytes(TextMark mark);  // empty for None
inline bool isUtf16(TextMark mark) { return mark == TextMark::Utf16Le || mark == TextMark::Utf16Be; }

// The units of UTF-16 bytes (a mark among them is a unit like any other); an odd trailing byte is dropped.
std::u16string utf16Units(std::span<const std::uint8_t> bytes, bool bigEndian);
std::vector<std::uint8_t> utf16Bytes(std::u16string_view units, bool bigEndian);

}  // namespace platform
