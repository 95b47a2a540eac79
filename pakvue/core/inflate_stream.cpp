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

}  // namespace

class Inflater {
public:
    explicit Inflater(InflateBuffer& out) : out_(out) { ok_ = inflateInit(&stream_) == Z_OK; }
    ~Inflater() {
        if (ok_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    InflateStatus run(std::span<const std::uint8_t> input, std::size_t sizeHint) {
        out_.size_ = 0;
        if (!ok_) return InflateStatus::Failed;
        reserve(firstCapacity(input.size(), sizeHint));
        const std::uint8_t* next = input.data();
        std::size_t left = input.size();
        for (;;) {
            if (out_.size_ == out_.capacity_) reserve(out_.capacity_ * 2);
            stream_.next_in = const_cast<Bytef*>(next);
            stream_.avail_in = static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
            const auto room = static_cast<uInt>(std::min<std::size_t>(out_.capacity_ - out_.size_, UINT_MAX));
            stream_.next_out = out_.data_.get() + out_.size_;
            stream_.avail_out = room;
            const int status = inflate(&stream_, Z_NO_FLUSH);
            out_.size_ += room - stream_.avail_out;
            const auto consumed = static_cast<std::size_t>(stream_.next_in - next);
            next += consumed;
            left -= consumed;
            if (status == Z_STREAM_END) return InflateStatus::Complete;
            // No room was the only thing missing when the buffer is full; otherwise the input is.
            if (status == Z_BUF_ERROR && stream_.avail_out > 0)
                return left == 0 ? InflateStatus::DataEndsEarly : failed();
            if (status != Z_OK && status != Z_BUF_ERROR) return failed();
        }
    }

private:
    void reserve(std::size_t capacity) {
        if (capacity <= out_.capacity_) return;
        auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
        if (out_.size_ > 0) std::memcpy(grown.get(), out_.data_.get(), out_.size_);
        out_.data_ = std::move(grown);
        out_.capacity_ = capacity;
    }

    InflateStatus failed() {
        out_.size_ = 0;
        return InflateStatus::Failed;
    }

    InflateBuffer& out_;
    z_stream stream_{};
    bool ok_ = false;
};

InflateStatus inflateStream(std::span<const std::uint8_t> stream, std::size_t sizeHint, InflateBuffer& out) {
    try {
        Inflater inflater(out);
        return inflater.run(stream, sizeHint);
    } catch (const std::bad_alloc&) {
        out = InflateBuffer{};
        return InflateStatus::Failed;
    }
}

}  // namespace pakvue
