/*
 * Turns a description's number text into a 64-bit value, accepting only what fits the 32-bit
 * signed or unsigned range.
 */
#include "tools/makesis/core/number_text.h"

namespace makesis {
namespace {

constexpr std::int64_t smallest = -(std::int64_t{1} << 31);
constexpr std::int64_t largest = (std::int64_t{1} << 32) - 1;

int digitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    // 99 is larger than any base, so any other character fails the digit check.
    return 99;
}

}  // namespace

std::optional<std::int64_t> parseNumber(std::u16string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        text.remove_prefix(1);
    }
    int base = 10;
    // Requiring more than two characters keeps a bare "0x" decimal, and its 'x' then fails as a
    // digit.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char16_t c : text) {
        int digit = digitValue(c);
        if (digit >= base) return std::nullopt;
        value = value * base + digit;
        // This is checked after every digit, so the value stays at most 2^32 - 1 before the next
        // multiply and the int64 cannot overflow.
        if (value > largest) return std::nullopt;
    }
    if (negative) value = -value;
    // Example: "-4294967295" passes the digit loop but fails here, while "-0x80000000" gives the
    // smallest accepted value.
    if (value < smallest) return std::nullopt;
    return value;
}

}  // namespace makesis
