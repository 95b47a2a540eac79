// Any bytes as a multi-bitmap file: reading the table and decoding every record it lists must end
// in a picture or a reason, never in a crash.

#include "tools/bmconv/core/mbm_reader.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto contents = bmconv::readMbm(std::span<const std::uint8_t>(data, size));
    if (!contents) return 0;
    for (const auto& record : contents->records) {
        if (record) (void)bmconv::decodeRecord(*record);
    }
    return 0;
}
