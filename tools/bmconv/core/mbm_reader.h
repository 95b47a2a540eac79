#pragma once
// Reading a multi-bitmap file store: the header, the table of record offsets, each record's header.
// Records are checked one by one, so a damaged record does not hide the good ones.

#include "platform/core/expected.h"
#include "tools/bmconv/core/mbm_format.h"
#include "tools/bmconv/core/pixel_codec.h"

#include <span>
#include <string>
#include <vector>

namespace bmconv {

struct StoredRecord {
    RecordHeader header;
    std::span<const std::uint8_t> data;  // as stored, inside the file's bytes
};

struct MbmContents {
    std::size_t listed = 0;  // bitmaps the table claims
    // One entry per offset the table holds: the record, or what is wrong with it.
    std::vector<platform::Expected<StoredRecord>> records;
    std::string tableDamage;  // empty when the table holds every offset it claims
};

// Fails when the header is wrong, the table cannot be found at all, or it lets two readable bitmaps
// share bytes of the file. The records point into `bytes`.
platform::Expected<MbmContents> readMbm(std::span<const std::uint8_t> bytes);

// The record's pixels, decompressed.
platform::Expected<DecodedPixels> decodeRecord(const StoredRecord& record);

}  // namespace bmconv
