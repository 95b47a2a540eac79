#pragma once
// Names in a package are UTF-16 units, each passed on its own through the ANSI code page.

#include <string>
#include <string_view>

namespace pakvue {

// `code` is one unit as four hexadecimal digits, high byte first ("0041"). Returns its character after
// the code page (UTF-8 inside the program); "?" when the code page has no place for it.
std::string HexCodeToChar(std::string_view code);

}  // namespace pakvue
