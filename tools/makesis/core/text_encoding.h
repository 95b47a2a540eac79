#pragma once
// How text files reach the compiler: the description itself and the files shown during installation.
// A byte-order mark picks UTF-16 (either byte order) or UTF-8; without one the bytes are in the
// system's ANSI code page.

#include "tools/makesis/core/utf16.h"

#include <cstdint>
#include <span>
#include <vector>

namespace makesis {

// The description as UTF-16 units without its mark. Throws DescriptionError when it is not text
// (a NUL character, or a UTF-16 file of odd length).
Text decodeDescription(std::span<const std::uint8_t> bytes);

// A text file as the installer shows it: UTF-16LE. A little-endian file with its mark is kept as it is,
// a big-endian one is swapped (mark included), and one without a mark that holds NUL bytes in the high
// halves of its units (a text taken out of a package) is kept; any other text is converted and gets no mark.
std::vector<std::uint8_t> textAsUtf16Le(std::span<const std::uint8_t> bytes);

}  // namespace makesis
