// Any bytes as a JPEG file: the reader ends in a picture or a reason, never in a crash or an unbounded
// allocation.

#include "fuzz/fuzz_require.h"
#include "platform/bitmap/jpeg.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = platform::decodeJpeg(std::span<const std::uint8_t>(data, size));
    if (!picture) {
        require(!picture.error().reason.empty());
        return 0;
    }
    require(!picture->empty());
    return 0;
}
