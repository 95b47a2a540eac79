/*
 * Compresses file data with zlib's deflate into a growing in-memory buffer. add feeds input in
 * slices and may be called any number of times; finish flushes the stream and returns exactly the
 * bytes produced. Every zlib failure, at init or while deflating, surfaces as std::bad_alloc.
 */
#include "tools/makesis/core/compression.h"

#include <algorithm>
#include <new>
#include <zlib.h>

namespace makesis {

// Holds the z_stream and its output buffer; written is how many bytes of out deflate has filled so
// far.
struct ZlibStream::State {
    z_stream stream{};
    std::vector<std::uint8_t> out;
    std::size_t written = 0;

    // Deflates what is pending, growing the output as it fills; throws std::bad_alloc when zlib fails.
    void run(int flush) {
        while (true) {
            // The buffer starts at 64 KiB and doubles each time deflate fills it: 64, then 128,
            // then 256 KiB.
            if (written == out.size()) out.resize(out.empty() ? 65536 : out.size() * 2);
            stream.next_out = out.data() + written;
            stream.avail_out = static_cast<uInt>(out.size() - written);
            int result = deflate(&stream, flush);
            written = out.size() - stream.avail_out;
            if (result == Z_STREAM_END) return;
            // Z_BUF_ERROR only means no progress was possible with the room given, so the loop
            // grows the buffer and tries again.
            if (result != Z_OK && result != Z_BUF_ERROR) throw std::bad_alloc();
            // Without flushing, output still held inside zlib is left for later calls; only finish
            // drains it.
            if (flush == Z_NO_FLUSH && stream.avail_in == 0) return;
        }
    }
};

ZlibStream::ZlibStream() : state_(std::make_unique<State>()) {
    if (deflateInit(&state_->stream, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::bad_alloc();
}

// deflateEnd frees zlib's state whether or not finish was called.
ZlibStream::~ZlibStream() { deflateEnd(&state_->stream); }

void ZlibStream::add(std::span<const std::uint8_t> piece) {
    constexpr std::size_t largestFeed = std::size_t{1} << 30;  // zlib counts input in 32 bits
    while (!piece.empty()) {
        // A 3 GiB input, for example, goes in as three 1 GiB feeds, each consumed fully before the
        // next.
        std::span<const std::uint8_t> feed = piece.first(std::min(piece.size(), largestFeed));
        state_->stream.next_in = const_cast<Bytef*>(feed.data());
        state_->stream.avail_in = static_cast<uInt>(feed.size());
        state_->run(Z_NO_FLUSH);
        piece = piece.subspan(feed.size());
    }
}

std::vector<std::uint8_t> ZlibStream::finish() {
    // No input is pending, so Z_FINISH only drains what the add calls left inside zlib.
    state_->stream.avail_in = 0;
    state_->run(Z_FINISH);
    // An exact copy: the working buffer's spare room would otherwise stay held with the stream.
    return {state_->out.begin(), state_->out.begin() + static_cast<std::ptrdiff_t>(state_->written)};
}

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data) {
    ZlibStream stream;
    stream.add(data);
    return stream.finish();
}

}  // namespace makesis
