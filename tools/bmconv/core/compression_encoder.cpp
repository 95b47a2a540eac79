#include "tools/bmconv/core/compression.h"

#include <algorithm>
#include <cstring>

namespace bmconv {

namespace {

constexpr std::size_t kMaxPacketUnits = 128;
constexpr std::size_t kMaxTwelveBitRun = 16;

// Fixed-size pixel units of a buffer: `width` bytes taken every `step` bytes.
struct Units {
    std::span<const std::uint8_t> raw;
    std::size_t width;
    std::size_t step;

    std::size_t count() const { return raw.size() / step; }
    std::span<const std::uint8_t> at(std::size_t i) const { return raw.subspan(i * step, width); }
    bool equal(std::size_t a, std::size_t b) const { return std::memcmp(&raw[a * step], &raw[b * step], width) == 0; }
};

std::size_t runLength(const Units& units, std::size_t from, std::size_t end) {
    std::size_t run = 1;
    while (from + run < end && run < kMaxPacketUnits && units.equal(from, from + run)) ++run;
    return run;
}

void putRepeat(Bytes& out, const Units& units, std::size_t at, std::size_t run) {
    out.push_back(static_cast<std::uint8_t>(run - 1));
    const auto unit = units.at(at);
    out.insert(out.end(), unit.begin(), unit.end());
}

void putLiteral(Bytes& out, const Units& units, std::size_t from, std::size_t count) {
    out.push_back(static_cast<std::uint8_t>(256 - count));
    for (std::size_t i = from; i < from + count; ++i) {
        const auto unit = units.at(i);
        out.insert(out.end(), unit.begin(), unit.end());
    }
}

// Packets for units [from, end): a run of at least `minimumRun` equal units is repeated, anything else
// goes into literals that end where such a run starts.
void encodePackets(Bytes& out, const Units& units, std::size_t from, std::size_t end, std::size_t minimumRun) {
    std::size_t at = from;
    while (at < end) {
        const std::size_t run = runLength(units, at, end);
        if (run >= minimumRun) {
            putRepeat(out, units, at, run);
            at += run;
            continue;
        }
        const std::size_t start = at;
        while (at < end && at - start < kMaxPacketUnits &&
               !(at + minimumRun <= end && runLength(units, at, at + minimumRun) >= minimumRun))
            ++at;
        putLiteral(out, units, start, at - start);
    }
}

void encodeLiterals(Bytes& out, const Units& units, std::size_t from, std::size_t end) {
    for (std::size_t at = from; at < end; at += kMaxPacketUnits)
        putLiteral(out, units, at, std::min(kMaxPacketUnits, end - at));
}

// The last max(size / 64, 4) bytes are always literal; the limit is checked before their packet
// headers are added.
std::optional<Bytes> compressBytes(std::span<const std::uint8_t> raw) {
    const Units units{raw, 1, 1};
    const std::size_t size = raw.size();
    const std::size_t tail = std::min(size, std::max<std::size_t>(size / 64, 4));
    const std::size_t scanEnd = size - tail;
    Bytes out;
    encodePackets(out, units, 0, scanEnd, 3);
    if (out.size() + tail > (size >> 1) + (size >> 2)) return std::nullopt;
    encodeLiterals(out, units, scanEnd, size);
    return out;
}

std::optional<Bytes> compressUnits(std::span<const std::uint8_t> raw, std::size_t width, std::size_t step) {
    const Units units{raw, width, step};
    Bytes out;
    encodePackets(out, units, 0, units.count(), 2);
    if (out.size() > raw.size() * 7 / 8) return std::nullopt;
    return out;
}

// Words of a 4-bit count less one and the 12-bit value; runs compare the whole 16-bit word, so a
// padding word 0xFFFF runs apart from white 0x0FFF.
Bytes compressTwelveBit(std::span<const std::uint8_t> raw) {
    Bytes out;
    const std::size_t words = raw.size() / 2;
    auto word = [&](std::size_t i) { return static_cast<std::uint16_t>(raw[2 * i] | raw[2 * i + 1] << 8); };
    for (std::size_t at = 0; at < words;) {
        std::size_t run = 1;
        while (at + run < words && run < kMaxTwelveBitRun && word(at + run) == word(at)) ++run;
        const auto packed = static_cast<std::uint16_t>((run - 1) << 12 | (word(at) & 0x0FFF));
        out.push_back(static_cast<std::uint8_t>(packed));
        out.push_back(static_cast<std::uint8_t>(packed >> 8));
        at += run;
    }
    return out;
}

}  // namespace

std::optional<Bytes> compressWhenSmaller(std::span<const std::uint8_t> raw, Compression type) {
    switch (type) {
        case Compression::byteRle: return compressBytes(raw);
        case Compression::twelveBitRle: return compressTwelveBit(raw);
        case Compression::sixteenBitRle: return compressUnits(raw, 2, 2);
        case Compression::twentyFourBitRle: return compressUnits(raw, 3, 3);
        case Compression::thirtyTwoBitRle: return compressUnits(raw, 3, 4);
        case Compression::thirtyTwoBitAlphaRle: return compressUnits(raw, 4, 4);
        case Compression::none: break;
    }
    return std::nullopt;
}

}  // namespace bmconv
