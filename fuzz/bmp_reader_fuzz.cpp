// Any bytes as a BMP file: the reader ends in a picture or a reason, never in a crash or an unbounded
// allocation; a picture it reads is written and read back unchanged.

#include "platform/bitmap/bmp.h"

#include <cstdint>
#include <span>

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = platform::decodeBmp(std::span<const std::uint8_t>(data, size));
    if (!picture) {
        require(!picture.error().reason.empty());
        return 0;
    }
    const auto again = platform::decodeBmp(platform::encodeBmp(picture->bitmap));
    require(again.ok() && again->bitmap == picture->bitmap);
    return 0;
}
