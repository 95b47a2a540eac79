/*
 * Computes the checked-UID value. It splits the twelve little-endian bytes of the three UIDs into
 * even and odd offsets, runs a bitwise CRC over each six-byte half and joins the two results.
 */
#include "tools/bmconv/core/uid_checksum.h"

#include <array>

namespace bmconv {

namespace {

std::uint16_t crcCcitt(const std::array<std::uint8_t, 6>& bytes) {
    std::uint16_t crc = 0;
    for (std::uint8_t byte : bytes) {
        // Each byte enters the top eight bits; each of the eight shifts XORs in the polynomial
        // when the top bit was set.
        crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

}  // namespace

std::uint32_t uidChecksum(std::uint32_t uid1, std::uint32_t uid2, std::uint32_t uid3) {
    const std::array<std::uint32_t, 3> uids{uid1, uid2, uid3};
    std::array<std::uint8_t, 6> even{}, odd{};
    for (std::size_t i = 0; i < 12; ++i) {
        // i / 4 picks the UID and i % 4 picks its byte, lowest first: i = 5 is bits 8 to 15 of the
        // second UID, stored at odd[2].
        const auto byte = static_cast<std::uint8_t>(uids[i / 4] >> (8 * (i % 4)));
        (i % 2 == 0 ? even : odd)[i / 2] = byte;
    }
    return static_cast<std::uint32_t>(crcCcitt(odd)) << 16 | crcCcitt(even);
}

}  // namespace bmconv
