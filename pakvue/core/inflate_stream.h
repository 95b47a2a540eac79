#pragma once
// One zlib stream (RFC 1950) inflated piece by piece into a sink, never to more than the length the
// package claims for it: memory stays flat however large the file or however hostile the stream, and
// a stream whose length differs from the claim loses nothing within it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace pakvue {

enum class InflateStatus {
    Complete,       // the stream ended after exactly the expected length; bytes after its end are ignored
    EndsShort,      // the stream ended before the expected length: the sink holds all of it
    RunsLong,       // the stream goes on past the expected length: the sink holds that length, no more
    DataEndsEarly,  // the input ran out first: the sink holds what was inflated
    Failed,         // not a zlib stream, damaged data, no memory
    SinkFailed,     // the sink refused a piece (a write failed)
};

// Takes each inflated piece; false stops the inflate.
using InflateSink = std::function<bool(std::span<const std::uint8_t>)>;

// Reused from one stream to the next, so its buffer and zlib's state are allocated once per open.
class Inflater {
public:
    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    InflateStatus run(std::span<const std::uint8_t> stream, std::uint64_t expectedLength, const InflateSink& sink);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pakvue
