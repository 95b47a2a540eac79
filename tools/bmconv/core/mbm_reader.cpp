/*
 * Parses a multi-bitmap file from a byte span. readMbm checks the 20-byte header and the UID
 * checksum, then follows the trailer offset to the table. It vets each listed record with recordAt
 * and keeps a failure per record instead of stopping. The byte ranges of the readable records are
 * then compared, so that no two overlap. decodeRecord later decompresses one record to its full
 * row size and passes it to the pixel codec. Record data are views into the caller's bytes, so
 * those bytes must outlive the result.
 */
#include "tools/bmconv/core/mbm_reader.h"
#include "tools/bmconv/core/compression.h"
#include "tools/bmconv/core/uid_checksum.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace bmconv {

namespace {

using platform::Error;
using platform::Expected;

// Caps width times height at 2^25 pixels, before any buffer is sized from a header.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

Error failure(std::string reason) { return {{}, std::move(reason)}; }

// Little-endian. The caller must ensure that four bytes exist at `at`.
std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::int32_t i32(std::span<const std::uint8_t> bytes, std::size_t at) { return static_cast<std::int32_t>(u32(bytes, at)); }

RecordHeader headerAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    RecordHeader header;
    header.bitmapSize = i32(bytes, at);
    header.headerLength = i32(bytes, at + 4);
    header.width = i32(bytes, at + 8);
    header.height = i32(bytes, at + 12);
    header.widthInTwips = i32(bytes, at + 16);
    header.heightInTwips = i32(bytes, at + 20);
    header.bitsPerPixel = i32(bytes, at + 24);
    header.colourFlag = u32(bytes, at + 28);
    header.paletteEntries = i32(bytes, at + 32);
    header.compression = u32(bytes, at + 36);
    return header;
}

Expected<StoredRecord> recordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Checking that the offset is within the file before subtracting means a huge offset cannot
    // wrap the size arithmetic.
    if (offset > bytes.size() || bytes.size() - offset < kRecordHeaderSize)
        return failure("its header lies past the end of the file");
    const RecordHeader header = headerAt(bytes, offset);
    if (header.headerLength != static_cast<std::int32_t>(kRecordHeaderSize))
        return failure("header length " + std::to_string(header.headerLength) + " instead of 40");
    // Requiring bitmapSize to be at least 40 keeps the data length below non-negative. Comparing
    // against the remaining bytes keeps the data inside the span.
    if (header.bitmapSize < header.headerLength || static_cast<std::size_t>(header.bitmapSize) > bytes.size() - offset)
        return failure("its data run past the end of the file");
    // The product is taken in 64 bits, so two large int32 sides cannot overflow before the cap is
    // applied.
    if (header.width <= 0 || header.height <= 0 || std::int64_t{header.width} * header.height > kMaxPixels)
        return failure("size " + std::to_string(header.width) + " x " + std::to_string(header.height) + " out of range");
    if (!isValidMode(header.mode()))
        return failure("unsupported depth of " + std::to_string(header.bitsPerPixel) + " bits with colour flag " +
                       std::to_string(header.colourFlag));
    if (header.paletteEntries != 0)
        return failure("holds a palette of " + std::to_string(header.paletteEntries) + " entries, which is not supported");
    if (!compressionFits(static_cast<Compression>(header.compression), header.mode()))
        return failure("compression type " + std::to_string(header.compression) + " does not belong to " +
                       std::to_string(header.bitsPerPixel) + " bits");
    // Example: a record at offset 20 with bitmapSize 140 yields data bytes 60 to 159, which is 100
    // bytes.
    return StoredRecord{header, bytes.subspan(offset + kRecordHeaderSize,
                                              static_cast<std::size_t>(header.bitmapSize) - kRecordHeaderSize)};
}

// Where a readable record lies in the file, and its place in the table.
struct Extent {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t index = 0;
};

// No sound file lets two bitmaps share bytes; a table that points many entries at one bitmap would
// make an unpack write far more than the file holds.
std::optional<std::string> sharedBytes(std::vector<Extent> extents) {
    // Sorting by start offset, and by table index on equal starts, lets one pass find any overlap.
    std::sort(extents.begin(), extents.end(),
              [](const Extent& a, const Extent& b) { return std::tie(a.begin, a.index) < std::tie(b.begin, b.index); });
    const Extent* reach = nullptr;  // of those seen, the one that ends last
    for (const Extent& extent : extents) {
        // reach holds the furthest end seen so far. An extent that starts before it overlaps an
        // earlier one. For example, [20,100) at index 0 and [60,140) at index 1 are reported as
        // bitmaps 0 and 1. Every record is at least 40 bytes, so two entries with the same offset
        // always clash.
        if (reach && extent.begin < reach->end) {
            const auto [first, second] = std::minmax(reach->index, extent.index);
            return "the bitmap table lets bitmaps " + std::to_string(first) + " and " + std::to_string(second) +
                   " share bytes (offsets " + std::to_string(reach->begin) + " and " + std::to_string(extent.begin) +
                   ")";
        }
        // reach points into the by-value vector, which does not reallocate during the loop.
        if (!reach || extent.end > reach->end) reach = &extent;
    }
    return std::nullopt;
}

}  // namespace

Expected<MbmContents> readMbm(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kFileHeaderSize) return failure("too short for a multi-bitmap file");
    // Tested before the UIDs, so a ROM image gets its own message rather than "wrong UIDs".
    if (u32(bytes, 0) == kUidRomImage) return failure("a ROM image, which is not read here");
    if (u32(bytes, 0) != kUidDirectFileStore || u32(bytes, 4) != kUidMultiBitmap || u32(bytes, 8) != kUidUnused)
        return failure("not a multi-bitmap file (wrong UIDs)");
    if (u32(bytes, 12) != uidChecksum(kUidDirectFileStore, kUidMultiBitmap, kUidUnused))
        return failure("wrong UID checksum");
    const std::size_t trailer = u32(bytes, 16);
    // An offset below 20 would place the table inside the file header.
    if (trailer < kFileHeaderSize)
        return failure("the bitmap table lies inside the file header (offset " + std::to_string(trailer) +
                       ", header size " + std::to_string(kFileHeaderSize) + ")");
    // At least four bytes must remain for the bitmap count.
    if (trailer > bytes.size() || bytes.size() - trailer < 4)
        return failure("the bitmap table lies past the end of the file (offset " + std::to_string(trailer) +
                       ", file size " + std::to_string(bytes.size()) + ")");

    MbmContents contents;
    contents.listed = u32(bytes, trailer);
    // The count is clamped to the offsets that actually fit. For a 112-byte file with the table at
    // 100, (112 - 100 - 4) / 4 = 2 offsets are held. A claim of 5 then sets tableDamage without
    // failing the read.
    const std::size_t held = std::min(contents.listed, (bytes.size() - trailer - 4) / 4);
    if (held < contents.listed)
        contents.tableDamage = "the bitmap table lists " + std::to_string(contents.listed) + " bitmaps but holds only " +
                               std::to_string(held);
    std::vector<Extent> extents;
    for (std::size_t i = 0; i < held; ++i) {
        const std::size_t offset = u32(bytes, trailer + 4 + 4 * i);
        Expected<StoredRecord> record = recordAt(bytes, offset);
        // Only readable records get an extent. The claimed ranges of damaged records are never
        // compared.
        if (record) extents.push_back({offset, offset + static_cast<std::size_t>(record->header.bitmapSize), i});
        contents.records.push_back(std::move(record));
    }
    // An overlap fails the whole file, and every record read so far is dropped.
    if (std::optional<std::string> shared = sharedBytes(std::move(extents))) return failure(std::move(*shared));
    return contents;
}

Expected<DecodedPixels> decodeRecord(const StoredRecord& record) {
    const RecordHeader& header = record.header;
    // The decompressor is given the exact size the rows need, stride times height, which is the
    // size decodePixels will index.
    const std::size_t size = strideOf(header.bitsPerPixel, header.width) * static_cast<std::size_t>(header.height);
    Expected<Bytes> raw = decompress(record.data, static_cast<Compression>(header.compression), size);
    if (!raw) return raw.error();
    return decodePixels(*raw, header.width, header.height, header.mode());
}

}  // namespace bmconv
