#pragma once
// Windows bitmap files (.bmp). The reader takes what picture editors write: 1, 2, 4, 8, 16, 24 and
// 32 bits per pixel, rows bottom-up or top-down, bit-field masks, RLE8 and RLE4, and the 12, 40, 52,
// 56, 108 and 124-byte info headers; a damaged file gives the reason instead of a picture. The writer
// writes one form only: 24 bits, bottom-up, no compression, rows padded with 0xFF bytes.

#include "platform/bitmap/bitmap.h"
#include "platform/core/expected.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace platform {

struct BmpPicture {
    Bitmap bitmap;
    std::int32_t xPelsPerMeter = 0;  // the resolution fields as stored (0 when the header has none)
    std::int32_t yPelsPerMeter = 0;
};

// The reason names what is wrong ("not a BMP file", "pixel data cut short"); the error's path is empty.
Expected<BmpPicture> decodeBmp(std::span<const std::uint8_t> bytes);
// The same for a file; the error names the file.
Expected<BmpPicture> readBmpFile(const std::filesystem::path& file);

// 14-byte file header and 40-byte info header, resolution 0, image size field 0, no colour table.
std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap);
// The length of what encodeBmp writes for a picture of that size.
std::uint64_t encodedBmpSize(int width, int height);

}  // namespace platform
