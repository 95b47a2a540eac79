/*
 * Holds the rules that tie a depth to its colour flag, its row size and its compression type. The
 * reader vets stored headers with isValidMode and compressionFits. The writer and the pixel codec
 * lay out and pack rows with strideOf and compressionFor, so both sides agree on every row's byte
 * count.
 */
#include "tools/bmconv/core/mbm_format.h"

namespace bmconv {

bool isValidMode(BitmapMode mode) {
    switch (mode.colour) {
        case ColourFlag::grey:
            return mode.bitsPerPixel == 1 || mode.bitsPerPixel == 2 || mode.bitsPerPixel == 4 || mode.bitsPerPixel == 8;
        case ColourFlag::colour:
            return mode.bitsPerPixel == 4 || mode.bitsPerPixel == 8 || mode.bitsPerPixel == 12 ||
                   mode.bitsPerPixel == 16 || mode.bitsPerPixel == 24 || mode.bitsPerPixel == 32;
        case ColourFlag::colourWithAlpha:
        case ColourFlag::premultipliedAlpha: return mode.bitsPerPixel == 32;
    }
    // Reached only for a colour flag outside the four named values, such as one read from a
    // damaged header.
    return false;
}

bool hasAlpha(BitmapMode mode) {
    return mode.colour == ColourFlag::colourWithAlpha || mode.colour == ColourFlag::premultipliedAlpha;
}

std::size_t strideOf(int bitsPerPixel, int width) {
    const auto w = static_cast<std::size_t>(width);
    switch (bitsPerPixel) {
        // Width 5 gives (5 + 1) / 2 * 4 = 12 bytes: three words holding two pixels each.
        case 12: return (w + 1) / 2 * 4;  // 12-bit pixels sit in 16-bit words
        // Four 24-bit pixels fill exactly 12 bytes, so rows round up to groups of four. Width 5
        // gives 2 * 12 = 24 bytes.
        case 24: return (w + 3) / 4 * 12;
        case 32: return w * 4;
        // Width 33 at 1 bit gives (33 + 31) / 32 * 4 = 8 bytes. Width 3 at 16 bits gives (48 + 31)
        // / 32 * 4 = 8 bytes.
        default: return (w * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
    }
}

Compression compressionFor(BitmapMode mode) {
    switch (mode.bitsPerPixel) {
        case 12: return Compression::twelveBitRle;
        case 16: return Compression::sixteenBitRle;
        case 24: return Compression::twentyFourBitRle;
        case 32: return hasAlpha(mode) ? Compression::thirtyTwoBitAlphaRle : Compression::thirtyTwoBitRle;
        default: return Compression::byteRle;
    }
}

bool compressionFits(Compression compression, BitmapMode mode) {
    // Uncompressed data suits every mode. Otherwise only the one type a packer would choose for
    // this mode is accepted.
    return compression == Compression::none || compression == compressionFor(mode);
}

}  // namespace bmconv
