#pragma once
// Where a file goes on the phone, as the package stores it: a destination without a drive gets "c:".

#include "tools/makesis/core/utf16.h"

namespace makesis {

// "!:\x" and "e:\x" stay; "system\x" becomes "c:\system\x", "\system\x" becomes "c:\system\x" and an
// empty destination "c:\". Throws DescriptionError for one that starts with ':'.
Text installDestination(const Text& written, int line);

}  // namespace makesis
