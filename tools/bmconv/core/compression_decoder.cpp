/*
 * Expands run-length streams back into raw bitmap buffers of a known size, refusing any stream
 * that ends inside a packet or would decode to another length. decompress picks the unit sizes for
 * each type: byte, 16 and 24-bit streams store whole units, 32-bit without alpha stores three
 * bytes and pads each pixel with 0xFF, and 12-bit streams use their own two-byte words.
 */
#include "tools/bmconv/core/compression.h"

#include <algorithm>
#include <string>

namespace bmconv {

namespace {

using platform::Error;
using platform::Expected;

constexpr std::uint8_t kUnstoredByte = 0xFF;  // the fourth byte of a 32-bit pixel that type 5 does not store
constexpr std::size_t kLongestRun = 128;

// Room for the output, but no more than the stream can fill: a damaged header may claim any size.
std::size_t reservation(std::size_t streamSize, std::size_t unitsPerByte, std::size_t expectedSize) {
    // Example: a 10-byte byte stream can give at most 10 * 128 bytes, so a header claiming more
    // reserves only 1280.
    return std::min(expectedSize, streamSize * unitsPerByte);
}

Error failure(std::string reason) { return {{}, std::move(reason)}; }

Error lengthMismatch(std::size_t decoded, std::size_t expected) {
    return failure("compressed data decode to " + std::to_string(decoded) + " bytes instead of " +
                   std::to_string(expected));
}

// Control byte c: 0..127 repeats the next unit c + 1 times, 128..255 copies 256 - c units. A unit of
// `stored` bytes becomes `expanded` bytes of output.
Expected<Bytes> decodePackets(std::span<const std::uint8_t> stream, std::size_t stored, std::size_t expanded,
                              std::size_t expectedSize) {
    Bytes out;
    out.reserve(reservation(stream.size(), kLongestRun * expanded, expectedSize));
    auto putUnit = [&](std::size_t at) {
        out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                   stream.begin() + static_cast<std::ptrdiff_t>(at + stored));
        // Adds 0xFF filler only where expanded exceeds stored, which is the 32-bit stream without
        // alpha.
        out.insert(out.end(), expanded - stored, kUnstoredByte);
    };
    std::size_t at = 0;
    while (at < stream.size()) {
        const std::uint8_t control = stream[at++];
        const bool repeat = control < 128;
        // Example: control 3 repeats one unit 4 times and reads one unit of data; control 253
        // copies 3 units, reading 3 * stored bytes.
        const std::size_t units = repeat ? control + 1u : 256u - control;
        const std::size_t dataBytes = repeat ? stored : units * stored;
        if (stream.size() - at < dataBytes) return failure("compressed data end inside a packet");
        // Checked before writing, so a damaged stream cannot grow the output past the expected
        // size.
        if (out.size() + units * expanded > expectedSize) return lengthMismatch(out.size() + units * expanded, expectedSize);
        for (std::size_t i = 0; i < units; ++i) putUnit(repeat ? at : at + i * stored);
        at += dataBytes;
    }
    if (out.size() != expectedSize) return lengthMismatch(out.size(), expectedSize);
    return out;
}

Expected<Bytes> decodeTwelveBit(std::span<const std::uint8_t> stream, std::size_t expectedSize) {
    if (stream.size() % 2 != 0) return failure("12-bit compressed data end inside a word");
    Bytes out;
    out.reserve(reservation(stream.size(), 16, expectedSize));
    for (std::size_t at = 0; at < stream.size(); at += 2) {
        // Little-endian word: top 4 bits are the count less one and the low 12 bits the value;
        // 0x3ABC gives four pairs 0xBC 0x0A.
        const auto word = static_cast<std::uint16_t>(stream[at] | stream[at + 1] << 8);
        const std::size_t run = (word >> 12) + 1u;
        if (out.size() + 2 * run > expectedSize) return lengthMismatch(out.size() + 2 * run, expectedSize);
        for (std::size_t i = 0; i < run; ++i) {
            out.push_back(static_cast<std::uint8_t>(word));
            out.push_back(static_cast<std::uint8_t>(word >> 8 & 0x0F));
        }
    }
    if (out.size() != expectedSize) return lengthMismatch(out.size(), expectedSize);
    return out;
}

}  // namespace

Expected<Bytes> decompress(std::span<const std::uint8_t> stream, Compression type, std::size_t expectedSize) {
    switch (type) {
        case Compression::none:
            if (stream.size() != expectedSize) return lengthMismatch(stream.size(), expectedSize);
            return Bytes(stream.begin(), stream.end());
        case Compression::byteRle: return decodePackets(stream, 1, 1, expectedSize);
        case Compression::twelveBitRle: return decodeTwelveBit(stream, expectedSize);
        case Compression::sixteenBitRle: return decodePackets(stream, 2, 2, expectedSize);
        case Compression::twentyFourBitRle: return decodePackets(stream, 3, 3, expectedSize);
        case Compression::thirtyTwoBitRle: return decodePackets(stream, 3, 4, expectedSize);
        case Compression::thirtyTwoBitAlphaRle: return decodePackets(stream, 4, 4, expectedSize);
    }
    // Reached only for a value outside the named types, since every named case returns.
    return failure("unknown compression type " + std::to_string(static_cast<std::uint32_t>(type)));
}

}  // namespace bmconv
