#pragma once
// The fixed system palettes of 16 and 256 colours and the mapping of a 24-bit colour onto them. No
// palette is stored in a multi-bitmap file: 4- and 8-bit colour bitmaps index these.

#include "platform/bitmap/bitmap.h"

#include <array>
#include <cstdint>

namespace bmconv {

const std::array<platform::Rgb, 16>& palette16();
const std::array<platform::Rgb, 256>& palette256();

// The colour is cut to 3 (16 colours) or 4 (256 colours) bits a channel first, then the palette entry
// nearest to that cell's colour by the sum of channel differences is taken, the lowest index on a tie.
std::uint8_t nearestIndex16(platform::Rgb colour);
std::uint8_t nearestIndex256(platform::Rgb colour);

// floor((2 R + 5 G + B) / 8)
std::uint8_t greyLevel(platform::Rgb colour);

}  // namespace bmconv
