/*
 * Converts text between UTF-8 and UTF-16, putting U+FFFD in place of each malformed sequence or
 * lone surrogate. It also recognises and supplies the byte-order marks for UTF-8, UTF-16LE and
 * UTF-16BE. The last pair of functions moves between raw bytes and 16-bit units in either byte
 * order, without adding or stripping a mark.
 */
#include "utf16.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr char32_t replacement = 0xFFFD;

// The caller passes a code point no greater than 0x10FFFF. For example, U+1F600 becomes 0xF600
// after the subtraction, giving 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

void appendUtf8(std::string& out, char32_t c) {
    // For example, U+00E9 gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Length of the sequence a lead byte opens and the bits it carries; 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only encode values below 0x80, and leads from 0xF5 on would exceed
    // 0x10FFFF. Continuation bytes 0x80 to 0xBF give 0 as well.
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

}  // namespace

std::u16string utf16FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        int length = sequenceLength(lead);
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // A byte that cannot lead (length 0) takes no continuation bytes, so it becomes one U+FFFD
        // and the input advances by one byte.
        char32_t c = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        int taken = 1;
        // The loop stops at the first byte that is not a continuation, so "E2 82 41" yields one
        // U+FFFD for the two bytes taken, and then 'A' is decoded afresh.
        while (length > 1 && taken < length && i + taken < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        bool complete = length > 1 && taken == length;
        // Overlong forms are refused, such as "E0 80 80", which decodes to 0. Two-byte overlongs
        // are already kept out by the lead check.
        bool shortest = (length == 3 && c >= 0x800) || (length == 4 && c >= 0x10000) || length == 2;
        // Surrogates ("ED A0 80" gives 0xD800) and values past 0x10FFFF ("F4 90 80 80" gives
        // 0x110000) are replaced.
        bool scalar = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        appendUtf16(out, complete && shortest && scalar ? c : replacement);
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one joins into one code point: D83D DE00 gives
        // 0x10000 + (0x3D<<10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            // A lone or out-of-order surrogate becomes U+FFFD and consumes one unit.
            c = replacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

constexpr std::array<std::uint8_t, 3> kUtf8Mark{0xEF, 0xBB, 0xBF};
constexpr std::array<std::uint8_t, 2> kUtf16LeMark{0xFF, 0xFE};
constexpr std::array<std::uint8_t, 2> kUtf16BeMark{0xFE, 0xFF};

TextMark markOf(std::span<const std::uint8_t> bytes) {
    // Only the leading bytes are compared; input shorter than a mark never matches it.
    auto startsWith = [&](std::span<const std::uint8_t> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    if (startsWith(kUtf16LeMark)) return TextMark::Utf16Le;
    if (startsWith(kUtf16BeMark)) return TextMark::Utf16Be;
    if (startsWith(kUtf8Mark)) return TextMark::Utf8;
    return TextMark::None;
}

std::span<const std::uint8_t> markBytes(TextMark mark) {
    switch (mark) {
    case TextMark::Utf8: return kUtf8Mark;
    case TextMark::Utf16Le: return kUtf16LeMark;
    case TextMark::Utf16Be: return kUtf16BeMark;
    case TextMark::None: break;
    }
    // TextMark::None has no bytes and gives an empty span.
    return {};
}

std::u16string utf16Units(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // An odd final byte is dropped. For example, "41 00" read little-endian gives 0x0041.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned first = bytes[i];
        unsigned second = bytes[i + 1];
        units.push_back(static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first)));
    }
    return units;
}

std::vector<std::uint8_t> utf16Bytes(std::u16string_view units, bool bigEndian) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    // Each unit gives two bytes in the chosen order; no mark is written.
    for (char16_t unit : units) {
        auto high = static_cast<std::uint8_t>(unit >> 8);
        auto low = static_cast<std::uint8_t>(unit & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
}

}  // namespace platform
