/*
 * Turns BMP bytes into a Bitmap plus the resolution and pixel format they were stored in.
 * readLayout parses the file header and the info header from the head of the file into a Layout,
 * checking size, depth and compression before any pixel is touched. decodeLaidOut then reads the
 * colour table from that head and hands the pixel bytes, which start at the layout's pixel offset,
 * to either the uncompressed or the run-length decoder. decodeBmp does this on one span.
 * readBmpFile first reads only the head, then only as many pixel bytes as the layout can use.
 */
#include "platform/bitmap/bmp.h"
#include "platform/core/paths.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace platform {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
// The file's head holds its headers, masks and colour table; a file is read this far before its header
// says how much more the picture needs.
constexpr std::size_t kLargestInfoHeader = 124;
constexpr std::size_t kLargestColourTable = 256 * 4;
// 14 + 124 + 1024 = 1162 bytes, enough for every header size and the largest table read from it.
constexpr std::size_t kHeadSize = kFileHeaderSize + kLargestInfoHeader + kLargestColourTable;

// Values of the info header's compression field; any other value is refused by validCompression.
enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

// Little-endian reads with no bounds check of their own: callers test has() first for every range
// they read.
class ByteView {
public:
    explicit ByteView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t size() const { return bytes_.size(); }
    // Tests at against the size before subtracting, so size() - at cannot wrap even for a huge at.
    bool has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    std::uint8_t u8(std::size_t at) const { return bytes_[at]; }
    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
    }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(bytes_[at]) | static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
               static_cast<std::uint32_t>(bytes_[at + 2]) << 16 | static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
    }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

private:
    std::span<const std::uint8_t> bytes_;
};

// One colour channel held in a bit field of a pixel value, scaled to 8 bits.
class Channel {
public:
    // The shift puts the field's lowest bit at bit 0 and maximum_ is the field's largest value:
    // mask 0x7C00 gives shift 10 and maximum 31.
    explicit Channel(std::uint32_t mask = 0)
        : shift_(mask ? std::countr_zero(mask) : 0), maximum_(mask ? mask >> shift_ : 0), mask_(mask) {}
    std::uint8_t of(std::uint32_t value) const {
        if (maximum_ == 0) return 0;
        const std::uint64_t field = (value & mask_) >> shift_;
        // Rounds to the nearest 8-bit step: with maximum 31, field 31 gives 255 and field 16 gives
        // (4080 + 15) / 31 = 132.
        return static_cast<std::uint8_t>((field * 255 + maximum_ / 2) / maximum_);
    }

private:
    int shift_;
    // 64 bits, so field * 255 cannot overflow even for a full 32-bit mask.
    std::uint64_t maximum_;
    std::uint32_t mask_;
};

// What readLayout learns from the headers; every offset counts from the start of the file.
struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue
    std::size_t paletteOffset = 0;
    // 4 bytes (blue, green, red, reserved) for info headers, 3 for the 12-byte core header.
    std::size_t paletteEntrySize = 4;
    std::size_t paletteEntries = 0;
    std::size_t pixelOffset = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
};

// The path is left empty here; readBmpFile puts the file's name into the errors it passes on.
Error failure(std::string reason) { return {{}, std::move(reason)}; }

// Pairs of depth and compression the decoders handle; alpha bit fields are read like plain bit
// fields, and the alpha mask is never used.
bool validCompression(const Layout& layout) {
    switch (layout.compression) {
        case kRgb: return layout.bits == 1 || layout.bits == 2 || layout.bits == 4 || layout.bits == 8 ||
                          layout.bits == 16 || layout.bits == 24 || layout.bits == 32;
        case kRle8: return layout.bits == 8;
        case kRle4: return layout.bits == 4;
        case kBitFields:
        case kAlphaBitFields: return layout.bits == 16 || layout.bits == 32;
        default: return false;
    }
}

// The 12-byte core header holds 16-bit width and height and no compression field, so compression
// stays kRgb; its colour table follows it at offset 26.
std::optional<Error> readCoreHeader(const ByteView& bytes, Layout& layout) {
    if (!bytes.has(kFileHeaderSize, 12)) return failure("header cut short");
    layout.width = bytes.u16(18);
    layout.height = bytes.u16(20);
    layout.bits = bytes.u16(24);
    layout.paletteOffset = kFileHeaderSize + 12;
    layout.paletteEntrySize = 3;
    return std::nullopt;
}

std::optional<Error> readInfoHeader(const ByteView& bytes, std::uint32_t headerSize, Layout& layout) {
    if (!bytes.has(kFileHeaderSize, headerSize)) return failure("header cut short");
    const std::int32_t width = bytes.i32(18);
    const std::int32_t height = bytes.i32(22);
    // INT32_MIN is refused because its absolute value does not fit in an int32.
    if (width <= 0 || height == 0 || height == INT32_MIN) return failure("width or height out of range");
    layout.width = width;
    layout.height = std::abs(height);
    // A negative height marks rows stored top to bottom.
    layout.topDown = height < 0;
    layout.bits = bytes.u16(28);
    layout.compression = bytes.u32(30);
    layout.xPelsPerMeter = bytes.i32(38);
    layout.yPelsPerMeter = bytes.i32(42);
    layout.paletteOffset = kFileHeaderSize + headerSize;

    const bool bitFields = layout.compression == kBitFields || layout.compression == kAlphaBitFields;
    layout.masks = defaultBitFields(layout.bits);
    // Headers of 52 bytes and more hold the three masks inside themselves, at file offsets 54, 58
    // and 62.
    if (headerSize >= 52) {
        if (bitFields) layout.masks = {bytes.u32(54), bytes.u32(58), bytes.u32(62)};
    } else if (bitFields) {
        // A 40-byte header keeps its masks right after it, before the colour table.
        const std::size_t maskBytes = layout.compression == kAlphaBitFields ? 16 : 12;
        // Alpha bit fields add a fourth, alpha mask, which is skipped along with the other three.
        if (!bytes.has(layout.paletteOffset, maskBytes)) return failure("bit-field masks cut short");
        layout.masks = {bytes.u32(54), bytes.u32(58), bytes.u32(62)};
        layout.paletteOffset += maskBytes;
    }
    const std::uint32_t coloursUsed = bytes.u32(46);
    // A count is taken only when it is below 2 to the power of the depth: 8 bits with 16 colours
    // used gives 16 entries, while 0 or 300 leave the full 256 to readLayout.
    if (layout.bits <= 8 && coloursUsed != 0 && coloursUsed < (1u << layout.bits)) layout.paletteEntries = coloursUsed;
    return std::nullopt;
}

Expected<Layout> readLayout(const ByteView& bytes, std::uint64_t fileSize) {
    // The first 18 bytes must be there, so the header size at offset 14 can be read.
    if (!bytes.has(0, kFileHeaderSize + 4) || bytes.u8(0) != 'B' || bytes.u8(1) != 'M') return failure("not a BMP file");
    Layout layout;
    const std::uint32_t headerSize = bytes.u32(kFileHeaderSize);
    std::optional<Error> problem;
    if (headerSize == 12) {
        problem = readCoreHeader(bytes, layout);
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
        problem = readInfoHeader(bytes, headerSize, layout);
    } else {
        return failure("unsupported info header of " + std::to_string(headerSize) + " bytes");
    }
    if (problem) return *problem;
    // A core header can give width or height 0; the product is taken in 64 bits before it is
    // compared with kMaxPicturePixels.
    if (layout.width <= 0 || layout.height <= 0 ||
        std::int64_t{layout.width} * layout.height > kMaxPicturePixels)
        return failure("width or height out of range");
    if (!validCompression(layout))
        return failure("unsupported form: " + std::to_string(layout.bits) + " bits per pixel with compression " +
                       std::to_string(layout.compression));
    // Run-length rows are decoded bottom-up only, so a negative height with RLE is refused.
    if (layout.topDown && (layout.compression == kRle8 || layout.compression == kRle4))
        return failure("compressed rows cannot be top-down");

    // Depths of 8 bits and fewer always get a colour table, and more than 8 bits never read one.
    if (layout.bits <= 8 && layout.paletteEntries == 0) layout.paletteEntries = std::size_t{1} << layout.bits;
    if (layout.bits > 8) layout.paletteEntries = 0;
    const std::uint32_t pixelOffset = bytes.u32(10);
    // A pixel offset of 0 means the pixels follow the colour table directly: 8 bits, a 40-byte
    // header and 256 entries give 14 + 40 + 1024 = 1078.
    layout.pixelOffset =
        pixelOffset != 0 ? pixelOffset : layout.paletteOffset + layout.paletteEntries * layout.paletteEntrySize;
    // An offset equal to the file size passes here, and the decoders then find no pixel bytes.
    if (layout.pixelOffset > fileSize) return failure("pixel data lies past the end of the file");
    return layout;
}

// Entries that the file lacks (a table cut short by the pixel data) are black.
std::vector<Rgb> readPalette(const ByteView& bytes, const Layout& layout) {
    std::vector<Rgb> palette(layout.paletteEntries);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Core headers give 3-byte entries, so only 3 bytes are needed per entry whatever its
        // size.
        const std::size_t at = layout.paletteOffset + i * layout.paletteEntrySize;
        if (!bytes.has(at, 3)) break;
        palette[i] = {bytes.u8(at + 2), bytes.u8(at + 1), bytes.u8(at)};
    }
    return palette;
}

Rgb paletteColour(const std::vector<Rgb>& palette, std::size_t index) {
    // An index beyond a short table gives black: with 10 colours used, index 12 is black.
    return index < palette.size() ? palette[index] : kBlack;
}

std::size_t rowStride(const Layout& layout) {
    // Each row is padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and a stride
    // of 16, and 10 pixels of 1 bit take 4.
    return (static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.bits) + 31) / 32 * 4;
}

// The most pixel bytes the picture can use. A run-length stream that a real encoder writes takes at most
// two bytes a pixel and an end mark for each row; bytes beyond that only repeat moves that draw nothing.
std::size_t pixelBytesUsed(const Layout& layout) {
    const auto height = static_cast<std::size_t>(layout.height);
    if (layout.compression == kRle8 || layout.compression == kRle4)
        return 2 * (static_cast<std::size_t>(layout.width) * height + height + 1);
    return rowStride(layout) * height;
}

// `pixels` starts at the file's pixel offset; `head` is the file from its start, as far as the colour
// table reaches.
Expected<Bitmap> decodeUncompressed(const std::vector<Rgb>& palette, const ByteView& pixels, const Layout& layout) {
    const std::size_t stride = rowStride(layout);
    const std::size_t lastRowBytes = (static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.bits) + 7) / 8;
    // The last row need not be padded: 5 pixels of 24 bits in 2 rows need 16 + 15 = 31 bytes.
    if (!pixels.has(0, stride * static_cast<std::size_t>(layout.height - 1) + lastRowBytes))
        return failure("pixel data cut short");

    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    Bitmap bitmap(layout.width, layout.height);
    for (int row = 0; row < layout.height; ++row) {
        // File rows run bottom-up unless the header said otherwise, so row 0 of the file is the
        // picture's last line.
        const int y = layout.topDown ? row : layout.height - 1 - row;
        const std::size_t start = stride * static_cast<std::size_t>(row);
        for (int x = 0; x < layout.width; ++x) {
            const auto column = static_cast<std::size_t>(x);
            Rgb colour;
            switch (layout.bits) {
                case 24: {
                    const std::size_t at = start + column * 3;
                    colour = {pixels.u8(at + 2), pixels.u8(at + 1), pixels.u8(at)};
                    break;
                }
                case 16:
                case 32: {
                    // 16 and 32-bit pixels are little-endian values whose colours come from the
                    // masks through the three channels.
                    const std::size_t at = start + column * static_cast<std::size_t>(layout.bits / 8);
                    const std::uint32_t value = layout.bits == 16 ? pixels.u16(at) : pixels.u32(at);
                    colour = {red.of(value), green.of(value), blue.of(value)};
                    break;
                }
                default: {
                    // Fewer than 8 bits: the leftmost pixel sits in the most significant bits.
                    const std::size_t bit = column * static_cast<std::size_t>(layout.bits);
                    // With 4 bits, column 2 starts at bit 8 and takes the high nibble of byte 1
                    // (shift 4), and column 3 takes its low nibble (shift 0).
                    const int shift = 8 - layout.bits - static_cast<int>(bit % 8);
                    const auto index = (pixels.u8(start + bit / 8) >> shift) & ((1 << layout.bits) - 1);
                    colour = paletteColour(palette, static_cast<std::size_t>(index));
                }
            }
            bitmap.setPixel(x, y, colour);
        }
    }
    return bitmap;
}

// RLE8 and RLE4 fill a bottom-up grid of palette indices; pixels the stream skips keep index 0. A
// stream that ends without its end mark simply ends the picture there.
Expected<Bitmap> decodeRunLength(const std::vector<Rgb>& palette, const ByteView& bytes, const Layout& layout) {
    const bool fourBit = layout.compression == kRle4;
    const auto width = static_cast<std::size_t>(layout.width);
    const auto height = static_cast<std::size_t>(layout.height);
    // Row 0 of this grid is the picture's bottom line.
    std::vector<std::uint8_t> indices(width * height, 0);
    std::size_t x = 0, row = 0;
    // Writes outside the grid are dropped but x still moves on, so a run longer than the row draws
    // nothing beyond it.
    auto put = [&](std::uint8_t index) {
        if (x < width && row < height) indices[row * width + x] = index;
        ++x;
    };
    auto nibbleOf = [](std::uint8_t value, std::size_t i) {
        // In RLE4 a run alternates the two nibbles of its value, high one first: count 5 with 0x12
        // gives 1, 2, 1, 2, 1.
        return static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F);
    };

    std::size_t at = 0;
    // Stops at the end of the stream, at the end-of-picture mark, or once a move or line end
    // passes the top row.
    while (row < height && bytes.has(at, 2)) {
        const std::uint8_t count = bytes.u8(at), value = bytes.u8(at + 1);
        at += 2;
        if (count > 0) {
            for (std::size_t i = 0; i < count; ++i) put(fourBit ? nibbleOf(value, i) : value);
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // A move whose two bytes are missing ends the picture, as a missing end mark does.
            if (!bytes.has(at, 2)) break;
            x += bytes.u8(at);
            row += bytes.u8(at + 1);
            at += 2;
        } else {
            // RLE4 literals pack two to a byte: 5 indices take 3 bytes.
            const std::size_t dataBytes = fourBit ? (value + 1u) / 2 : value;
            if (!bytes.has(at, dataBytes)) return failure("compressed pixel data cut short");
            for (std::size_t i = 0; i < value; ++i)
                put(fourBit ? nibbleOf(bytes.u8(at + i / 2), i) : bytes.u8(at + i));
            // Literal data is padded to an even length, so 3 bytes advance the position by 4.
            at += dataBytes + dataBytes % 2;
        }
    }

    Bitmap bitmap(layout.width, layout.height);
    // Flips the bottom-up grid into the picture's top-down rows.
    for (std::size_t r = 0; r < height; ++r)
        for (std::size_t column = 0; column < width; ++column)
            bitmap.setPixel(static_cast<int>(column), layout.height - 1 - static_cast<int>(r),
                            paletteColour(palette, indices[r * width + column]));
    return bitmap;
}

Expected<BmpPicture> decodeLaidOut(const ByteView& head, const ByteView& pixels, const Layout& layout) {
    const bool runLength = layout.compression == kRle8 || layout.compression == kRle4;
    // The colour table is read from the head even in the file path, where the pixel bytes are a
    // separate buffer.
    BmpFormat format{layout.bits, readPalette(head, layout), {}};
    // Masks are kept only for 16 and 32 bits and stay zero otherwise.
    if (layout.bits == 16 || layout.bits == 32) format.masks = layout.masks;
    Expected<Bitmap> bitmap = runLength ? decodeRunLength(format.palette, pixels, layout)
                                        : decodeUncompressed(format.palette, pixels, layout);
    if (!bitmap) return bitmap.error();
    return BmpPicture{std::move(*bitmap), layout.xPelsPerMeter, layout.yPelsPerMeter, std::move(format)};
}

// Reads up to `count` bytes at `offset`; fewer when the file ends first.
std::vector<std::uint8_t> readPart(std::ifstream& in, std::uint64_t offset, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // gcount is what the read delivered; a file shorter than asked for gives a shorter vector.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    // Clears the end-of-file and fail flags a short read sets, so the next seekg and read on the
    // stream still work.
    in.clear();
    return bytes;
}

}  // namespace

std::array<std::uint32_t, 3> defaultBitFields(int bits) {
    // Any depth other than 16 gets the 8-8-8 fields of 32-bit pixels.
    if (bits == 16) return {0x7C00, 0x03E0, 0x001F};
    return {0x00FF0000, 0x0000FF00, 0x000000FF};
}

Expected<BmpPicture> decodeBmp(std::span<const std::uint8_t> data) {
    const ByteView bytes(data);
    Expected<Layout> layout = readLayout(bytes, data.size());
    if (!layout) return layout.error();
    // readLayout has checked that the pixel offset is not past the end, so the subspan stays
    // within the data.
    return decodeLaidOut(bytes, ByteView(data.subspan(layout->pixelOffset)), *layout);
}

// The header first: a file of gigabytes is read only as far as the picture it claims reaches.
Expected<BmpPicture> readBmpFile(const std::filesystem::path& file) {
    // Opened at the end, so tellg gives the file's size.
    std::ifstream in(resolveIgnoringCase(file), std::ios::binary | std::ios::ate);
    if (!in) return Error{file.string(), std::strerror(errno)};
    const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    // At most 1162 bytes: all the headers and any colour table fit within them.
    const std::vector<std::uint8_t> head = readPart(in, 0, static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kHeadSize)));
    Expected<Layout> layout = readLayout(ByteView(head), fileSize);
    if (!layout) return Error{file.string(), layout.error().reason};
    // Cannot wrap, since readLayout refused a pixel offset past the file's size.
    const std::uint64_t pixelsInFile = fileSize - layout->pixelOffset;
    const std::vector<std::uint8_t> pixels = readPart(
        in, layout->pixelOffset, static_cast<std::size_t>(std::min<std::uint64_t>(pixelsInFile, pixelBytesUsed(*layout))));
    Expected<BmpPicture> picture = decodeLaidOut(ByteView(head), ByteView(pixels), *layout);
    // The decoder's reason is kept and the file's path added to it.
    if (!picture) return Error{file.string(), picture.error().reason};
    return picture;
}

}  // namespace platform
