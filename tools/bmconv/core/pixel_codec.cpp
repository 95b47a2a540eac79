/*
 * Converts between platform bitmaps and the stored row layout of each depth. encodePixels fills a
 * buffer of stride times height padding bytes and writes each pixel where its depth puts it, so
 * bytes after a row's last pixel keep the padding value. decodePixels reads the same positions
 * back. storedValue and colourOfValue map single pixels: grey levels, palette indices, or packed
 * 4-4-4 and 5-6-5 values. Alpha travels in the fourth byte of a 32-bit pixel as a grey level.
 */
#include "tools/bmconv/core/pixel_codec.h"
#include "tools/bmconv/core/palette.h"

namespace bmconv {

namespace {

using platform::Rgb;

// The stored value of one pixel at depths up to 16 bits.
std::uint32_t storedValue(Rgb colour, BitmapMode mode) {
    // Grey keeps the top bits of the 8-bit level. Level 200 at 2 bits gives 200 >> 6 = 3.
    if (mode.colour == ColourFlag::grey) return greyLevel(colour) >> (8 - mode.bitsPerPixel);
    switch (mode.bitsPerPixel) {
        case 4: return nearestIndex16(colour);
        case 8: return nearestIndex256(colour);
        // Example: (255, 128, 0) packs to 0xF80, with red in the high nibble.
        case 12: return static_cast<std::uint32_t>((colour.red >> 4) << 8 | (colour.green >> 4) << 4 | colour.blue >> 4);
        default:
            // 5-6-5 packing: (255, 128, 0) gives 31 << 11 | 32 << 5 | 0 = 0xFC00.
            return static_cast<std::uint32_t>((colour.red >> 3) << 11 | (colour.green >> 2) << 5 | colour.blue >> 3);
    }
}

Rgb grey(std::uint32_t level) {
    const auto value = static_cast<std::uint8_t>(level);
    return {value, value, value};
}

Rgb colourOfValue(std::uint32_t value, BitmapMode mode) {
    if (mode.colour == ColourFlag::grey) {
        switch (mode.bitsPerPixel) {
            case 1: return grey(value ? 255 : 0);
            // Scaling spreads each depth over 0 to 255. At 2 bits, 3 gives 255. At 4 bits, 15
            // gives 255.
            case 2: return grey(value * 85);
            case 4: return grey(value * 17);
            default: return grey(value);
        }
    }
    switch (mode.bitsPerPixel) {
        // Masking keeps an index inside its palette whatever value the stored bits hold.
        case 4: return palette16()[value & 0x0F];
        case 8: return palette256()[value & 0xFF];
        case 12:
            return {static_cast<std::uint8_t>((value >> 8 & 0x0F) * 17), static_cast<std::uint8_t>((value >> 4 & 0x0F) * 17),
                    static_cast<std::uint8_t>((value & 0x0F) * 17)};
        default:
            // Scaling truncates, so round trips are not exact. A red of 128 is stored as 16 and
            // read back as 16 * 255 / 31 = 131.
            return {static_cast<std::uint8_t>((value >> 11 & 0x1F) * 255 / 31),
                    static_cast<std::uint8_t>((value >> 5 & 0x3F) * 255 / 63),
                    static_cast<std::uint8_t>((value & 0x1F) * 255 / 31)};
    }
}

void putSmallValue(std::uint8_t* row, int x, int bits, std::uint32_t value) {
    // Pixels fill each byte from its low bits up, and 1, 2 and 4 bits divide 8, so no value
    // straddles two bytes. At 2 bits, x = 5 is bit 10: byte 1, shift 2.
    const auto bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
    const int shift = static_cast<int>(bit % 8);
    const auto mask = static_cast<std::uint8_t>(((1u << bits) - 1) << shift);
    // Clears the slot before setting it, so the padding bits already there are replaced and the
    // neighbours are kept.
    row[bit / 8] = static_cast<std::uint8_t>((row[bit / 8] & ~mask) | ((value << shift) & mask));
}

std::uint32_t smallValue(const std::uint8_t* row, int x, int bits) {
    const auto bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
    return static_cast<std::uint32_t>(row[bit / 8] >> (bit % 8)) & ((1u << bits) - 1);
}

}  // namespace

// The depth is chosen once a picture, and each row read straight from the bitmap's own bytes.
template <class Put>
void forEachPixel(const platform::Bitmap& picture, Bytes& data, std::size_t stride, Put put) {
    for (int y = 0; y < picture.height(); ++y) {
        std::uint8_t* row = data.data() + stride * static_cast<std::size_t>(y);
        const std::uint8_t* line = picture.scanLine(y).data();
        for (int x = 0; x < picture.width(); ++x, line += platform::Bitmap::kBytesPerPixel)
            put(row, x, y, Rgb{line[2], line[1], line[0]});
    }
}

Bytes encodePixels(const platform::Bitmap& picture, BitmapMode mode, const platform::Bitmap& alpha) {
    const std::size_t stride = strideOf(mode.bitsPerPixel, picture.width());
    // Pre-filling with padding gives every byte past the pixels of a row a fixed value.
    Bytes data(stride * static_cast<std::size_t>(picture.height()), kPaddingByte);
    switch (mode.bitsPerPixel) {
        case 24:
        case 32: {
            const std::size_t size = mode.bitsPerPixel == 24 ? 3 : 4;
            forEachPixel(picture, data, stride, [&](std::uint8_t* row, int x, int y, Rgb colour) {
                std::uint8_t* at = row + static_cast<std::size_t>(x) * size;
                at[0] = colour.blue;
                at[1] = colour.green;
                at[2] = colour.red;
                // 32-bit pixels without alpha store 0 in the fourth byte. With alpha, that byte
                // holds the grey level of the alpha picture's pixel.
                if (size == 4) at[3] = hasAlpha(mode) ? greyLevel(alpha.pixel(x, y)) : 0;
            });
            break;
        }
        case 12:
        case 16:
            forEachPixel(picture, data, stride, [&](std::uint8_t* row, int x, int, Rgb colour) {
                const std::uint32_t value = storedValue(colour, mode);
                // The 16-bit value is stored low byte first, the order in which decodePixels
                // rebuilds it.
                row[2 * static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(value);
                row[2 * static_cast<std::size_t>(x) + 1] = static_cast<std::uint8_t>(value >> 8);
            });
            break;
        case 8:
            forEachPixel(picture, data, stride, [&](std::uint8_t* row, int x, int, Rgb colour) {
                row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(storedValue(colour, mode));
            });
            break;
        default:
            forEachPixel(picture, data, stride, [&](std::uint8_t* row, int x, int, Rgb colour) {
                putSmallValue(row, x, mode.bitsPerPixel, storedValue(colour, mode));
            });
    }
    return data;
}

DecodedPixels decodePixels(std::span<const std::uint8_t> data, int width, int height, BitmapMode mode) {
    const std::size_t stride = strideOf(mode.bitsPerPixel, width);
    // An alpha bitmap is made only for alpha modes. Otherwise it is left empty.
    DecodedPixels decoded{platform::Bitmap(width, height), hasAlpha(mode) ? platform::Bitmap(width, height) : platform::Bitmap()};
    for (int y = 0; y < height; ++y) {
        // Requires data to hold at least stride times height bytes, because rows are indexed
        // directly.
        const std::uint8_t* row = data.data() + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            const auto column = static_cast<std::size_t>(x);
            Rgb colour;
            switch (mode.bitsPerPixel) {
                case 24:
                case 32: {
                    const std::uint8_t* at = row + column * (mode.bitsPerPixel == 24 ? 3 : 4);
                    colour = {at[2], at[1], at[0]};
                    if (hasAlpha(mode)) decoded.alpha.setPixel(x, y, grey(at[3]));
                    break;
                }
                case 12:
                case 16: colour = colourOfValue(static_cast<std::uint32_t>(row[2 * column] | row[2 * column + 1] << 8), mode); break;
                case 8: colour = colourOfValue(row[column], mode); break;
                default: colour = colourOfValue(smallValue(row, x, mode.bitsPerPixel), mode);
            }
            decoded.picture.setPixel(x, y, colour);
        }
    }
    return decoded;
}

}  // namespace bmconv
