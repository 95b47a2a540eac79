#pragma once
// The UTF-16 units a package stores, converted from and to the UTF-8 text of the platform.

#include "platform/core/utf16.h"

#include <string>

namespace makesis {

using Text = std::u16string;  // every name of a package, unit for unit as stored

using platform::utf16FromUtf8;
using platform::utf8FromUtf16;

}  // namespace makesis
