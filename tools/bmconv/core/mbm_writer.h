#pragma once
// Packing: a picture into a bitmap record, and records into a file store with its header and trailer.

#include "platform/bitmap/bmp.h"
#include "tools/bmconv/core/mbm_format.h"

#include <vector>

namespace bmconv {

struct PackedRecord {
    RecordHeader header;
    Bytes data;  // as stored: compressed when that pays off
};

// One tenth of the true twips value, as the file store has always held it; 0 without a resolution.
std::int32_t twipsOf(int pixels, std::int32_t pelsPerMeter);

// `alpha` is read only for modes with alpha.
PackedRecord packRecord(const platform::BmpPicture& source, BitmapMode mode, const platform::Bitmap& alpha,
                        bool compress);

// Header, the records in order, then the table of their offsets.
Bytes writeMbm(const std::vector<PackedRecord>& records);

}  // namespace bmconv
