#pragma once
// The multi-bitmap file store: its fixed values, the 40-byte bitmap header and the row layout.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bmconv {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kUidDirectFileStore = 0x10000037;
inline constexpr std::uint32_t kUidMultiBitmap = 0x10000042;
inline constexpr std::uint32_t kUidUnused = 0;
inline constexpr std::uint32_t kUidRomImage = 0x10000041;  // the in-memory layout of ROM builds
inline constexpr std::size_t kFileHeaderSize = 20;
inline constexpr std::size_t kRecordHeaderSize = 40;
inline constexpr std::uint8_t kPaddingByte = 0xFF;
// The most BMP bytes one byte of a file can unpack into while its bitmaps do not share bytes: a two-byte
// run of the byte codec stands for 128 bytes, 1,024 one-bit pixels written out at three bytes each.
inline constexpr std::uint64_t kMostUnpackedPerByte = 128 * 8 * 3 / 2;

enum class Compression : std::uint32_t {
    none = 0,
    byteRle = 1,
    twelveBitRle = 2,
    sixteenBitRle = 3,
    twentyFourBitRle = 4,
    thirtyTwoBitRle = 5,       // 32 bits without alpha: three bytes stored per pixel
    thirtyTwoBitAlphaRle = 6,
};

enum class ColourFlag : std::uint32_t {
    grey = 0,
    colour = 1,
    colourWithAlpha = 2,
    premultipliedAlpha = 3,
};

// Depth and colour flag together: the display mode of a bitmap.
struct BitmapMode {
    int bitsPerPixel = 2;
    ColourFlag colour = ColourFlag::grey;

    friend bool operator==(const BitmapMode&, const BitmapMode&) = default;
};

bool isValidMode(BitmapMode mode);
bool hasAlpha(BitmapMode mode);
// Bytes per row: whole 32-bit words, and a multiple of 12 bytes for 24 bits.
std::size_t strideOf(int bitsPerPixel, int width);
// The compression a packer uses for the depth (and, for 32 bits, the alpha flag).
Compression compressionFor(BitmapMode mode);
// Whether a stored compression type belongs to the depth.
bool compressionFits(Compression compression, BitmapMode mode);

struct RecordHeader {
    std::int32_t bitmapSize = 0;  // 40 + stored data length
    std::int32_t headerLength = static_cast<std::int32_t>(kRecordHeaderSize);
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t widthInTwips = 0;
    std::int32_t heightInTwips = 0;
    std::int32_t bitsPerPixel = 0;
    std::uint32_t colourFlag = 0;
    std::int32_t paletteEntries = 0;
    std::uint32_t compression = 0;

    BitmapMode mode() const { return {bitsPerPixel, static_cast<ColourFlag>(colourFlag)}; }
};

}  // namespace bmconv
