#pragma once
// How an INI file's bytes hold its text, as Windows' profile functions take it: a file that starts with a
// UTF-16 mark (either byte order) is UTF-16, one that starts with a UTF-8 mark is UTF-8 after it, and
// any other is bytes in the ANSI code page. A write keeps the form the file had.

#include "utf16.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct IniFileText {
    TextMark mark = TextMark::None;
    std::string text;  // bytes in the ANSI code page without a mark, else UTF-8 without the mark
};

IniFileText decodeIniFile(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> encodeIniFile(const IniFileText& file);

// A name or value of the platform's UTF-8 as the file's text holds it, and back.
std::string toIniText(TextMark mark, std::string_view utf8);
std::string fromIniText(TextMark mark, std::string_view text);

}  // namespace platform
