#include "pakvue/core/inflate_stream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

namespace pakvue {

namespace {

constexpr std::size_t kPieceSize = 256 * 1024;  // the most a sink is handed at once

}  // namespace

struct Inflater::State {
    z_stream stream{};
    bool ready = false;
    std::vector<std::uint8_t> piece = std::vector<std::uint8_t>(kPieceSize);

    State() { ready = inflateInit(&stream) == Z_OK; }
    ~State() {
        if (ready) inflateEnd(&stream);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

Inflater::Inflater() : state_(std::make_unique<State>()) {}

Inflater::~Inflater() = default;

InflateStatus Inflater::run(std::span<const std::uint8_t> input, std::uint64_t expectedLength,
                            const InflateSink& sink) {
    State& state = *state_;
    if (!state.ready || inflateReset(&state.stream) != Z_OK) return InflateStatus::Failed;
    z_stream& stream = state.stream;
    const std::uint8_t* next = input.data();
    std::size_t left = input.size();
    std::uint64_t total = 0;
    for (;;) {
        stream.next_in = const_cast<Bytef*>(next);
        stream.avail_in = static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
        // One byte more than may still come, so a stream that runs past its length is caught.
        const std::uint64_t allowed = expectedLength - total + 1;
        const auto room = static_cast<uInt>(std::min<std::uint64_t>(state.piece.size(), allowed));
        stream.next_out = state.piece.data();
        stream.avail_out = room;
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = room - stream.avail_out;
        const auto consumed = static_cast<std::size_t>(stream.next_in - next);
        next += consumed;
        left -= consumed;
        // The one byte past the expected length only tells that the stream runs long; it is not kept.
        const bool runsLong = total + produced > expectedLength;
        const std::size_t kept = runsLong ? static_cast<std::size_t>(expectedLength - total) : produced;
        total += kept;
        if (kept > 0 && !sink({state.piece.data(), kept})) return InflateStatus::SinkFailed;
        if (runsLong) return InflateStatus::RunsLong;
        if (status == Z_STREAM_END) return total == expectedLength ? InflateStatus::Complete : InflateStatus::EndsShort;
        // With room left, zlib stops only when the input is missing.
        if (status == Z_BUF_ERROR && stream.avail_out > 0)
            return left == 0 ? InflateStatus::DataEndsEarly : InflateStatus::Failed;
        if (status != Z_OK && status != Z_BUF_ERROR) return InflateStatus::Failed;
    }
}

}  // namespace pakvue
