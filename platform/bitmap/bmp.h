#pragma once
// Windows bitmap files (.bmp). The reader takes what picture editors write: 1, 2, 4, 8, 16, 24 and
// 32 bits per pixel, rows bottom-up or top-down, bit-field masks, RLE8 and RLE4, and the 12, 40, 52,
// 56, 108 and 124-byte info headers; a damaged file gives the reason instead of a picture, and a picture
// comes with the pixel format it was stored in. The writer writes bottom-up rows without compression,
// padded with 0xFF bytes, in 24 bits or in a pixel format the reader gave.

#include "platform/bitmap/bitmap.h"
#include "platform/core/expected.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace platform {

// How a file stores its pixels: saved in the format of another picture, a picture keeps its depth, its
// colour table and its bit fields (not its compression, row order or header size).
struct BmpFormat {
    int bits = 24;                          // 1, 2, 4, 8, 16, 24 or 32 bits per pixel
    std::vector<Rgb> palette;               // 8 bits and fewer: the colour table
    std::array<std::uint32_t, 3> masks{};   // 16 and 32 bits: the red, green and blue bit fields

    friend bool operator==(const BmpFormat&, const BmpFormat&) = default;
};

// The bit fields of 16 and 32-bit pixels stored without masks of their own: 5-5-5 and 8-8-8.
std::array<std::uint32_t, 3> defaultBitFields(int bits);

struct BmpPicture {
    Bitmap bitmap;
    std::int32_t xPelsPerMeter = 0;  // the resolution fields as stored (0 when the header has none)
    std::int32_t yPelsPerMeter = 0;
    BmpFormat format{};
};

// The reason names what is wrong ("not a BMP file", "pixel data cut short"); the error's path is empty.
Expected<BmpPicture> decodeBmp(std::span<const std::uint8_t> bytes);
// The same for a file; the error names the file.
Expected<BmpPicture> readBmpFile(const std::filesystem::path& file);

// 14-byte file header and 40-byte info header, resolution 0, image size field 0, no colour table.
std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap);
// The same in the pixel format given: a colour missing from the colour table takes the nearest entry's
// index; bit fields other than the default ones follow the info header.
std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap, const BmpFormat& format);
// The length of what encodeBmp writes for a picture of that size.
std::uint64_t encodedBmpSize(int width, int height);

}  // namespace platform
