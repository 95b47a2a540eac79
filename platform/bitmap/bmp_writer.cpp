#include "platform/bitmap/bmp.h"

namespace platform {

namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;
constexpr std::uint8_t kRowPadding = 0xFF;

void putU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

std::uint64_t strideOf(std::uint64_t width) { return (width * Bitmap::kBytesPerPixel + 3) / 4 * 4; }

}  // namespace

std::uint64_t encodedBmpSize(int width, int height) {
    return kHeadersSize + strideOf(static_cast<std::uint64_t>(width)) * static_cast<std::uint64_t>(height);
}

std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap) {
    const auto width = static_cast<std::uint32_t>(bitmap.width());
    const auto height = static_cast<std::uint32_t>(bitmap.height());
    const std::uint32_t rowBytes = width * Bitmap::kBytesPerPixel;
    const auto stride = static_cast<std::uint32_t>(strideOf(width));

    std::vector<std::uint8_t> out;
    const auto size = static_cast<std::uint32_t>(encodedBmpSize(bitmap.width(), bitmap.height()));
    out.reserve(size);
    out.push_back('B');
    out.push_back('M');
    putU32(out, size);
    putU32(out, 0);  // reserved
    putU32(out, kHeadersSize);
    putU32(out, 40);
    putU32(out, width);
    putU32(out, height);
    putU16(out, 1);   // planes
    putU16(out, 24);  // bits per pixel
    for (int field = 0; field < 6; ++field) putU32(out, 0);  // compression, image size, resolution, colours
    for (int y = bitmap.height() - 1; y >= 0; --y) {
        const std::span<const std::uint8_t> row = bitmap.scanLine(y);
        out.insert(out.end(), row.begin(), row.end());
        out.insert(out.end(), stride - rowBytes, kRowPadding);
    }
    return out;
}

}  // namespace platform
