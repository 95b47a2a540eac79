#pragma once
// JPEG files, decoded by libjpeg at full scale with its default (best-quality) settings into 24-bit
// pixels: colour, greyscale and CMYK pictures, baseline and progressive. A file that libjpeg cannot
// decode, or that ends before its last row, gives the reason instead of a picture; libjpeg's warnings
// are not shown.

#include "platform/bitmap/bitmap.h"
#include "platform/core/expected.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

// The reason is libjpeg's message ("Not a JPEG file: starts with 0x42 0x4d"); the error's path is empty.
Expected<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes);
// The same for a file; the error names the file.
Expected<Bitmap> readJpegFile(const std::filesystem::path& file);

}  // namespace platform
