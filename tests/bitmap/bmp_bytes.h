#pragma once
// Byte-level BMP fixtures: the headers are assembled field by field, the colour tables and pixel data
// are given as hex text exactly as they lie in the file.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace testing_bmp {

using Bytes = std::vector<std::uint8_t>;

inline Bytes hex(const std::string& text) {
    Bytes bytes;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    return bytes;
}

inline void put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

inline Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Info {
    std::uint32_t headerSize = 40;
    std::int32_t width = 3;
    std::int32_t height = 2;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha: stored in headers of 52 bytes or more
    std::uint32_t gap = 0;                  // unused bytes between the colour table and the pixel data
};

// File header + info header + `table` (masks after a 40-byte header and/or the colour table) + pixels.
inline Bytes bmpFile(const Info& info, const Bytes& table, const Bytes& pixels) {
    Bytes header;
    header.push_back('B');
    header.push_back('M');
    const std::uint32_t offset = 14 + info.headerSize + static_cast<std::uint32_t>(table.size()) + info.gap;
    put32(header, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(header, 0);
    put32(header, offset);
    put32(header, info.headerSize);
    if (info.headerSize == 12) {
        put16(header, static_cast<std::uint32_t>(info.width));
        put16(header, static_cast<std::uint32_t>(info.height));
        put16(header, 1);
        put16(header, info.bits);
    } else {
        put32(header, static_cast<std::uint32_t>(info.width));
        put32(header, static_cast<std::uint32_t>(info.height));
        put16(header, 1);
        put16(header, info.bits);
        put32(header, info.compression);
        put32(header, 0);
        put32(header, static_cast<std::uint32_t>(info.xPelsPerMeter));
        put32(header, static_cast<std::uint32_t>(info.yPelsPerMeter));
        put32(header, info.coloursUsed);
        put32(header, 0);
        for (int i = 0; i < 4 && header.size() < 14 + info.headerSize; ++i) put32(header, info.masks[i]);
        header.resize(14 + info.headerSize, 0);
    }
    return join(join(join(header, table), Bytes(info.gap, 0xEE)), pixels);
}

}  // namespace testing_bmp
