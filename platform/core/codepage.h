#pragma once
// The system's ANSI code page: the locale's character set (the C/POSIX locale counts as UTF-8).
// Text inside the programs is UTF-8; it meets the code page where text files are written or read
// and where the platform converts single characters through it.

#include <string>
#include <string_view>

namespace platform {

std::string ansiCodePage();                  // iconv name, e.g. "UTF-8" or "CP1251"
void setAnsiCodePage(std::string iconvName); // tests choose the code page explicitly

std::string toAnsi(std::string_view utf8);    // a character with no place in the code page becomes "?"
std::string fromAnsi(std::string_view bytes); // bytes in the code page to UTF-8; undecodable bytes become "?"

// One UTF-16 code unit passed through the code page, back as UTF-8 ("?" when it has no place there).
std::string ansiTextOfUnit(char16_t unit);

}  // namespace platform
