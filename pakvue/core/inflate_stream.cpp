#include "pakvue/core/inflate_stream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace pakvue {

namespace {

// Deflate cannot expand data more than about 1032 times, so a hint beyond that is a lie.
constexpr std::size_t kMaximumRatio = 1032;
constexpr std::size_t kSmallestBuffer = 4096;

std::size_t firstCapacity(std::size_t streamSize, std::size_t sizeHint) {
    const std::size_t plausible = streamSize * kMaximumRatio + kSmallestBuffer;
    const std::size_t wanted = sizeHint > 0 ? sizeHint : streamSize * 4;
    // One spare byte lets zlib check the stream's end without a second buffer when the hint is exact.
    return std::max(std::min(wanted, plausible) + 1, kSmallestBuffer);
}

class Inflater {
public:
    Inflater() { ok_ = inflateInit(&stream_) == Z_OK; }
    ~Inflater() {
        if (ok_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    InflatedBytes run(std::span<const std::uint8_t> input, std::size_t capacity) {
        InflatedBytes result;
        if (!ok_) return result;
        const std::uint8_t* next = input.data();
        std::size_t left = input.size();
        result.data = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
        for (;;) {
            if (result.size == capacity) {
                capacity *= 2;
                auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
                std::memcpy(grown.get(), result.data.get(), result.size);
                result.data = std::move(grown);
            }
            feed(next, left);
            const auto room = static_cast<uInt>(std::min<std::size_t>(capacity - result.size, UINT_MAX));
            stream_.next_out = result.data.get() + result.size;
            stream_.avail_out = room;
            const int status = inflate(&stream_, Z_NO_FLUSH);
            result.size += room - stream_.avail_out;
            const std::size_t consumed = static_cast<std::size_t>(stream_.next_in - next);
            next += consumed;
            left -= consumed;
            if (status == Z_STREAM_END) return finished(std::move(result), InflateStatus::Complete);
            // No room was the only thing missing when the buffer is full; otherwise the input is.
            if (status == Z_BUF_ERROR && stream_.avail_out > 0)
                return left == 0 ? finished(std::move(result), InflateStatus::DataEndsEarly) : InflatedBytes{};
            if (status != Z_OK && status != Z_BUF_ERROR) return InflatedBytes{};
        }
    }

private:
    void feed(const std::uint8_t* next, std::size_t left) {
        stream_.next_in = const_cast<Bytef*>(next);
        stream_.avail_in = static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
    }

    static InflatedBytes finished(InflatedBytes result, InflateStatus status) {
        result.status = status;
        return result;
    }

    z_stream stream_{};
    bool ok_ = false;
};

}  // namespace

InflatedBytes inflateStream(std::span<const std::uint8_t> stream, std::size_t sizeHint) {
    try {
        Inflater inflater;
        return inflater.run(stream, firstCapacity(stream.size(), sizeHint));
    } catch (const std::bad_alloc&) {
        return InflatedBytes{};
    }
}

}  // namespace pakvue
