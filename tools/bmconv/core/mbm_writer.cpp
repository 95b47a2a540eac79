/*
 * Builds the file bytes. packRecord converts one picture into stored pixel data, compresses it
 * only when that makes it smaller, and fills the 40-byte header. writeMbm lays out the header,
 * then the records in order, then the offset table. It computes all offsets first, because the
 * trailer position is the fifth header word and is written before any record.
 */
#include "tools/bmconv/core/mbm_writer.h"
#include "tools/bmconv/core/compression.h"
#include "tools/bmconv/core/pixel_codec.h"
#include "tools/bmconv/core/uid_checksum.h"

namespace bmconv {

namespace {

void put32(Bytes& out, std::uint32_t value) {
    // Writes the least significant byte first, the same order that the reader's u32 assumes.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putSigned(Bytes& out, std::int32_t value) { put32(out, static_cast<std::uint32_t>(value)); }

void putRecordHeader(Bytes& out, const RecordHeader& header) {
    putSigned(out, header.bitmapSize);
    putSigned(out, header.headerLength);
    putSigned(out, header.width);
    putSigned(out, header.height);
    putSigned(out, header.widthInTwips);
    putSigned(out, header.heightInTwips);
    putSigned(out, header.bitsPerPixel);
    put32(out, header.colourFlag);
    putSigned(out, header.paletteEntries);
    put32(out, header.compression);
}

}  // namespace

std::int32_t twipsOf(int pixels, std::int32_t pelsPerMeter) {
    // A zero or negative resolution gives 0 instead of dividing by it.
    if (pelsPerMeter <= 0) return 0;
    // Example: 100 pixels at 2835 pels per metre gives 144000000 / 254 = 566929, and 566929 / 2835
    // = 199, from truncation. That is a tenth of about 2000 twips. The 64-bit product keeps widths
    // above about 1490 pixels from overflowing.
    return static_cast<std::int32_t>(std::int64_t{pixels} * 1440000 / 254 / pelsPerMeter);
}

PackedRecord packRecord(const platform::BmpPicture& source, BitmapMode mode, const platform::Bitmap& alpha,
                        bool compress) {
    const platform::Bitmap& picture = source.bitmap;
    PackedRecord record;
    record.data = encodePixels(picture, mode, alpha);
    Compression stored = Compression::none;
    if (compress) {
        // When packing does not shrink the data, the raw rows are kept and the header says none.
        if (std::optional<Bytes> packed = compressWhenSmaller(record.data, compressionFor(mode))) {
            record.data = std::move(*packed);
            stored = compressionFor(mode);
        }
    }
    RecordHeader& header = record.header;
    // Counts the 40 header bytes as well as the data, which is the total the reader checks against
    // the file size.
    header.bitmapSize = static_cast<std::int32_t>(kRecordHeaderSize + record.data.size());
    header.width = picture.width();
    header.height = picture.height();
    header.widthInTwips = twipsOf(picture.width(), source.xPelsPerMeter);
    header.heightInTwips = twipsOf(picture.height(), source.yPelsPerMeter);
    header.bitsPerPixel = mode.bitsPerPixel;
    header.colourFlag = static_cast<std::uint32_t>(mode.colour);
    header.compression = static_cast<std::uint32_t>(stored);
    return record;
}

Bytes writeMbm(const std::vector<PackedRecord>& records) {
    Bytes out;
    put32(out, kUidDirectFileStore);
    put32(out, kUidMultiBitmap);
    put32(out, kUidUnused);
    put32(out, uidChecksum(kUidDirectFileStore, kUidMultiBitmap, kUidUnused));
    std::vector<std::uint32_t> offsets;
    // The running offset starts after the 20-byte header, and each record adds 40 plus its data.
    // Records of 100 and 60 bytes get offsets 20 and 160, and the table sits at 260.
    std::size_t trailer = kFileHeaderSize;
    for (const PackedRecord& record : records) {
        offsets.push_back(static_cast<std::uint32_t>(trailer));
        trailer += kRecordHeaderSize + record.data.size();
    }
    put32(out, static_cast<std::uint32_t>(trailer));
    for (const PackedRecord& record : records) {
        putRecordHeader(out, record.header);
        out.insert(out.end(), record.data.begin(), record.data.end());
    }
    // The table is the count followed by each offset, little-endian.
    put32(out, static_cast<std::uint32_t>(records.size()));
    for (std::uint32_t offset : offsets) put32(out, offset);
    return out;
}

}  // namespace bmconv
