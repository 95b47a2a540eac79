/*
 * Implements a table-driven CRC-16 with polynomial 0x1021, built at compile time. It also provides
 * a way to join two CRCs given the length of the second part, the UID checksum over even and odd
 * bytes, and a header CRC that skips the two bytes at 0x10 and 0x11.
 */
#include "tools/makesis/core/checksum.h"

#include <array>

namespace makesis {
namespace {

constexpr std::array<std::uint16_t, 256> makeCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        // Each table entry is the register change for one byte entering a zero register: the byte
        // is placed high, then shifted eight times.
        unsigned crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr auto crcTable = makeCrcTable();

constexpr std::size_t crcFieldOffset = 0x10;
constexpr std::size_t crcFieldEnd = 0x12;

}  // namespace

std::uint16_t crc16(std::span<const std::uint8_t> bytes, std::uint16_t crc) {
    for (std::uint8_t byte : bytes)
        crc = static_cast<std::uint16_t>((crc << 8) ^ crcTable[((crc >> 8) ^ byte) & 0xFF]);
    return crc;
}

namespace {

constexpr unsigned polynomial = 0x1021;

// Product of two remainders modulo the polynomial (x^16 + 0x1021).
std::uint16_t multiplyModulo(std::uint16_t a, std::uint16_t b) {
    unsigned product = 0;
    for (int bit = 15; bit >= 0; --bit) {
        // Horner's method from the top bit of b: the product is multiplied by x, reduced, then a
        // is added when that bit of b is set.
        product = (product & 0x8000) ? (product << 1) ^ polynomial : product << 1;
        if (b >> bit & 1) product ^= a;
        product &= 0xFFFF;
    }
    return static_cast<std::uint16_t>(product);
}

}  // namespace

// Running the register over n zero bytes multiplies it by x^(8n); the data's own CRC adds to that.
std::uint16_t crc16Combine(std::uint16_t first, std::uint16_t second, std::uint64_t secondLength) {
    std::uint16_t power = 1;       // x^0
    std::uint16_t square = 0x100;  // x^8, one zero byte
    // Square-and-multiply: secondLength 3 (binary 11) gives power = x^8 times x^16 = x^24.
    for (std::uint64_t n = secondLength; n != 0; n >>= 1) {
        if (n & 1) power = multiplyModulo(power, square);
        square = multiplyModulo(square, square);
    }
    // Because both CRCs start from 0, the CRC of the joined data is second's CRC plus first moved
    // past second's bytes.
    return static_cast<std::uint16_t>(second ^ multiplyModulo(first, power));
}

std::uint32_t uidChecksum(std::span<const std::uint8_t, 12> uids) {
    std::array<std::uint8_t, 6> even{};
    std::array<std::uint8_t, 6> odd{};
    for (std::size_t i = 0; i < 6; ++i) {
        even[i] = uids[2 * i];
        odd[i] = uids[2 * i + 1];
    }
    return static_cast<std::uint32_t>(crc16(odd)) << 16 | crc16(even);
}

std::uint16_t headerCrc(std::span<const std::uint8_t> package) {
    // A package shorter than 0x12 bytes has no complete CRC field, so all of it is summed.
    if (package.size() < crcFieldEnd) return crc16(package);
    // The second call continues from the register left by bytes 0 to 0x0F, then resumes at 0x12,
    // so the field bytes are never fed in.
    return crc16(package.subspan(crcFieldEnd), crc16(package.first(crcFieldOffset)));
}

}  // namespace makesis
