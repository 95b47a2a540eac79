#include "tools/makesis/core/compression.h"

#include <new>
#include <zlib.h>

namespace makesis {

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> stream(size);
    if (compress2(stream.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    stream.resize(size);
    return stream;
}

}  // namespace makesis
