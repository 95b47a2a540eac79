#pragma once
// One zlib stream (RFC 1950) inflated completely in memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace pakvue {

enum class InflateStatus {
    Complete,        // the stream ended; bytes after its end are ignored
    DataEndsEarly,   // the input ran out first: the bytes hold what was inflated
    Failed,          // not a zlib stream, damaged data or no memory: the bytes are empty
};

struct InflatedBytes {
    InflateStatus status = InflateStatus::Failed;
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;

    std::span<const std::uint8_t> bytes() const { return {data.get(), size}; }
};

// `sizeHint` (the expected inflated length) only sizes the first buffer; the buffer grows as needed.
InflatedBytes inflateStream(std::span<const std::uint8_t> stream, std::size_t sizeHint);

}  // namespace pakvue
