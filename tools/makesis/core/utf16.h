#pragma once
// Conversions between the UTF-8 text of the platform and the UTF-16 units a package stores.

#include <string>
#include <string_view>

namespace makesis {

using Text = std::u16string;  // every name of a package, unit for unit as stored

Text utf16FromUtf8(std::string_view utf8);     // a malformed sequence becomes U+FFFD
std::string utf8FromUtf16(std::u16string_view text);  // a lone surrogate becomes U+FFFD

}  // namespace makesis
