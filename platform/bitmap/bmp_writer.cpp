/*
 * Builds BMP bytes from a Bitmap: a 14-byte file header, a 40-byte info header, then any bit-field
 * masks and colour table, then the rows bottom-up, each padded to a multiple of 4 bytes. putRow
 * converts one picture row into the chosen depth. Paletted depths map colours through
 * PaletteIndex, which caches each colour's entry. Masks are written only when they differ from the
 * defaults, which keeps plain 16 and 32-bit files uncompressed.
 */
#include "platform/bitmap/bmp.h"

#include <bit>
#include <limits>
#include <unordered_map>

namespace platform {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
// Fills each row out to its stride; the reader never reads these bytes.
constexpr std::uint8_t kRowPadding = 0xFF;

// Little-endian: the low byte comes first.
void putU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

// Rows are padded to whole 32-bit words: 3 pixels of 24 bits take 9 bytes and a stride of 12.
std::uint64_t strideOf(std::uint64_t width, int bits) { return (width * static_cast<std::uint64_t>(bits) + 31) / 32 * 4; }

// Packs the three channels into one 24-bit value used as the map key.
std::uint32_t key(Rgb colour) { return std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue; }

// Each pixel's index in the colour table: the first entry of its colour, else the nearest one.
class PaletteIndex {
public:
    explicit PaletteIndex(const std::vector<Rgb>& palette) : palette_(palette) {
        // Walks the table from its end so that, for a colour listed twice, the lower index is the
        // one kept.
        for (std::size_t i = palette.size(); i-- > 0;) indices_[key(palette[i])] = static_cast<std::uint8_t>(i);
    }

    // A colour not yet seen gets a slot holding 0 first, then its nearest entry, so each distinct
    // colour is searched only once.
    std::uint8_t of(Rgb colour) {
        const auto [found, added] = indices_.try_emplace(key(colour), 0);
        if (added) found->second = nearest(colour);
        return found->second;
    }

private:
    // Squared distance in RGB; a tie keeps the lower index and an empty table gives index 0.
    std::uint8_t nearest(Rgb colour) const {
        std::size_t best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            const int red = palette_[i].red - colour.red, green = palette_[i].green - colour.green,
                      blue = palette_[i].blue - colour.blue;
            const int distance = red * red + green * green + blue * blue;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return static_cast<std::uint8_t>(best);
    }

    // Held by reference, so the table must outlive the index; encodeBmp passes format.palette,
    // which does.
    const std::vector<Rgb>& palette_;
    std::unordered_map<std::uint32_t, std::uint8_t> indices_;
};

// An 8-bit channel put into its bit field, rounded to the nearest step: the reader's scaling back gives
// the same 8-bit value for every field of 8 bits or fewer.
std::uint32_t field(std::uint8_t value, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t maximum = mask >> shift;
    // 132 into the 5-bit field 0x7C00 gives (4092 + 127) / 255 = 16, shifted to 0x4000, and the
    // reader turns 16 back into 132.
    return static_cast<std::uint32_t>((value * maximum + 127) / 255 << shift) & mask;
}

std::uint32_t packed(Rgb colour, const std::array<std::uint32_t, 3>& masks) {
    return field(colour.red, masks[0]) | field(colour.green, masks[1]) | field(colour.blue, masks[2]);
}

void putRow(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> row, const BmpFormat& format,
            PaletteIndex& palette) {
    // The row is in blue, green, red byte order, as colourAt reads it.
    const std::size_t pixels = row.size() / Bitmap::kBytesPerPixel;
    auto colourAt = [&](std::size_t x) {
        const std::size_t at = x * Bitmap::kBytesPerPixel;
        return Rgb{row[at + 2], row[at + 1], row[at]};
    };
    switch (format.bits) {
        // The row's bytes are copied unchanged.
        case 24: out.insert(out.end(), row.begin(), row.end()); break;
        case 16:
            for (std::size_t x = 0; x < pixels; ++x) putU16(out, packed(colourAt(x), format.masks));
            break;
        case 32:
            for (std::size_t x = 0; x < pixels; ++x) putU32(out, packed(colourAt(x), format.masks));
            break;
        default: {
            // Fewer than 8 bits: the leftmost pixel goes into the most significant bits.
            const std::size_t perByte = 8 / static_cast<std::size_t>(format.bits);
            // A row that does not fill its last byte has index 0 in the unused low slots: 3 pixels
            // of 4 bits give p0p1 and p2 followed by 0.
            for (std::size_t x = 0; x < pixels; x += perByte) {
                std::uint32_t byte = 0;
                for (std::size_t i = 0; i < perByte; ++i) {
                    byte <<= format.bits;
                    if (x + i < pixels) byte |= palette.of(colourAt(x + i));
                }
                out.push_back(static_cast<std::uint8_t>(byte));
            }
        }
    }
}

}  // namespace

std::uint64_t encodedBmpSize(int width, int height) {
    // Equals encodeBmp's length in the default format only: 54 bytes of headers plus the 24-bit
    // stride times the height.
    return kFileHeaderSize + kInfoHeaderSize + strideOf(static_cast<std::uint64_t>(width), 24) * static_cast<std::uint64_t>(height);
}

std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap) { return encodeBmp(bitmap, BmpFormat{}); }

std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap, const BmpFormat& format) {
    const auto width = static_cast<std::uint32_t>(bitmap.width());
    const auto height = static_cast<std::uint32_t>(bitmap.height());
    const bool paletted = format.bits <= 8;
    // Default masks are written as plain kRgb with no masks, which the reader reads with the same
    // defaults.
    const bool ownFields = (format.bits == 16 || format.bits == 32) && format.masks != defaultBitFields(format.bits);
    const auto colours = static_cast<std::uint32_t>(paletted ? format.palette.size() : 0);
    // An 8-bit table of 256 colours makes 14 + 40 + 1024 = 1078 bytes before the pixels.
    const std::uint32_t headersSize = kFileHeaderSize + kInfoHeaderSize + (ownFields ? 12 : 0) + colours * 4;
    const auto stride = static_cast<std::uint32_t>(strideOf(width, format.bits));
    const std::uint32_t pixelBytes = stride * height;

    std::vector<std::uint8_t> out;
    out.reserve(headersSize + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    // The file size field: headers plus every padded row.
    putU32(out, headersSize + pixelBytes);
    putU32(out, 0);  // reserved
    putU32(out, headersSize);
    putU32(out, kInfoHeaderSize);
    putU32(out, width);
    putU32(out, height);
    putU16(out, 1);  // planes
    putU16(out, static_cast<std::uint32_t>(format.bits));
    putU32(out, ownFields ? kBitFields : kRgb);
    putU32(out, ownFields ? pixelBytes : 0);  // image size: needed only where the rows are not plain
    putU32(out, 0);                           // resolution
    putU32(out, 0);
    // The colours-used field, which the reader takes as the table's length when it is below the
    // depth's full count.
    putU32(out, colours);
    putU32(out, 0);  // important colours: all
    if (ownFields)
        for (std::uint32_t mask : format.masks) putU32(out, mask);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const Rgb& entry = format.palette[i];
        out.insert(out.end(), {entry.blue, entry.green, entry.red, 0});
    }
    PaletteIndex palette(format.palette);
    // Written from the bottom line up, matching the positive height in the header.
    for (int y = bitmap.height() - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        putRow(out, bitmap.scanLine(y), format, palette);
        // Pads each row to its stride: 3 pixels of 24 bits write 9 bytes and 3 bytes of 0xFF.
        out.insert(out.end(), stride - (out.size() - rowStart), kRowPadding);
    }
    return out;
}

}  // namespace platform
