#pragma once
// One zlib stream (RFC 1950) inflated completely in memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace pakvue {

enum class InflateStatus {
    Complete,        // the stream ended; bytes after its end are ignored
    DataEndsEarly,   // the input ran out first: the buffer holds what was inflated
    Failed,          // not a zlib stream, damaged data or no memory: the buffer is empty
};

// Where a stream is inflated to. Kept from one file to the next, so its memory is reused.
class InflateBuffer {
public:
    std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }

private:
    friend class Inflater;
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// `sizeHint` (the expected inflated length) only sizes the buffer at first; it grows as needed.
InflateStatus inflateStream(std::span<const std::uint8_t> stream, std::size_t sizeHint, InflateBuffer& out);

}  // namespace pakvue
