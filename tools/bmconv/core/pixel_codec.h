#pragma once
// Bitmap pixels to and from the uncompressed data of a record: rows top-down, each padded to its
// stride with 1-bits, the leftmost pixel in the lowest bits.

#include "platform/bitmap/bitmap.h"
#include "tools/bmconv/core/mbm_format.h"

#include <span>

namespace bmconv {

// `alpha` (same size, grey) gives the fourth byte of 32-bit pixels with alpha; it is not read otherwise.
Bytes encodePixels(const platform::Bitmap& picture, BitmapMode mode, const platform::Bitmap& alpha);

struct DecodedPixels {
    platform::Bitmap picture;
    platform::Bitmap alpha;  // grey; empty unless the mode has alpha
};

// `data` holds height x stride bytes.
DecodedPixels decodePixels(std::span<const std::uint8_t> data, int width, int height, BitmapMode mode);

}  // namespace bmconv
