/*
 * Parses one hexadecimal code unit and passes it through the ANSI code page.
 */
#include "pakvue/core/hex_code_to_char.h"

#include "platform/core/codepage.h"

#include <charconv>

namespace pakvue {

std::string HexCodeToChar(std::string_view code) {
    unsigned unit = 0;
    auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), unit, 16);
    // The whole text must parse: "", "41x" and "10000" all give "?".
    if (error != std::errc() || end != code.data() + code.size() || unit > 0xFFFF) return "?";
    return platform::ansiTextOfUnit(static_cast<char16_t>(unit));
}

}  // namespace pakvue
