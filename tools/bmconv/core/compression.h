#pragma once
// Run-length compression of bitmap data: one stream over the whole padded buffer, rows concatenated.

#include "platform/core/expected.h"
#include "tools/bmconv/core/mbm_format.h"

#include <optional>
#include <span>

namespace bmconv {

// The stream the packer writes for `raw` with the given type, or nullopt when it does not pay off
// (byte RLE: more than three quarters of the raw size; 16, 24 and 32-bit RLE: more than seven
// eighths; 12-bit RLE is always kept). Compression::none gives nullopt.
std::optional<Bytes> compressWhenSmaller(std::span<const std::uint8_t> raw, Compression type);

// The raw buffer of `expectedSize` bytes; the stream must decode to exactly that length.
platform::Expected<Bytes> decompress(std::span<const std::uint8_t> stream, Compression type, std::size_t expectedSize);

}  // namespace bmconv
