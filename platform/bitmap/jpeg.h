#pragma once
// JPEG files, decoded by libjpeg at full scale with its default (best-quality) settings into 24-bit
// pixels: colour, greyscale and CMYK pictures, baseline and progressive. A file that libjpeg cannot
// decode, that ends before its last row or that holds more scans than any photo needs gives the reason
// instead of a picture; libjpeg's warnings are not shown.

#include "platform/bitmap/bitmap.h"
#include "platform/core/expected.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

// Real photos hold at most a few dozen scans; every scan is a pass over the whole picture, so a file of
// thousands of empty ones would keep the decoder busy for minutes. A file with more counts as damaged.
inline constexpr int kMaxJpegScans = 256;

// The reason is libjpeg's message ("Not a JPEG file: starts with 0x42 0x4d"); the error's path is empty.
Expected<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes);
// The same for a file; the error names the file.
Expected<Bitmap> readJpegFile(const std::filesystem::path& file);

}  // namespace platform
