// Any bytes as a BMP file: the reader ends in a picture or a reason, never in a crash or an unbounded
// allocation; a picture it reads is written and read back unchanged, and written in its own pixel format
// it reads back in that format.

#include "fuzz/fuzz_require.h"
#include "platform/bitmap/bmp.h"

#include <cstdint>
#include <span>

namespace {

constexpr std::int64_t roundTripPixels = std::int64_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = platform::decodeBmp(std::span<const std::uint8_t>(data, size));
    if (!picture) {
        require(!picture.error().reason.empty());
        return 0;
    }
    // The reader lets a few bytes of run-length data claim a very large picture; writing that out again
    // would only slow the search down.
    if (std::int64_t{picture->bitmap.width()} * picture->bitmap.height() > roundTripPixels) return 0;
    const auto again = platform::decodeBmp(platform::encodeBmp(picture->bitmap));
    require(again.ok() && again->bitmap == picture->bitmap);
    // Written in its own pixel format it reads back in that depth at that size. (Its pixels may differ:
    // an index past the colour table reads as black, overlapping or broken bit fields lose bits.)
    const auto own = platform::decodeBmp(platform::encodeBmp(picture->bitmap, picture->format));
    require(own.ok() && own->format.bits == picture->format.bits && own->bitmap.width() == picture->bitmap.width() &&
            own->bitmap.height() == picture->bitmap.height());
    return 0;
}
