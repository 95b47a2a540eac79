#pragma once
// The two checksums of a package: the UID checksum of the first twelve bytes and the header CRC.
// Both are CRC-16/XMODEM (polynomial 0x1021, start 0, no reflection, no final XOR).

#include <cstdint>
#include <span>

namespace makesis {

std::uint16_t crc16(std::span<const std::uint8_t> bytes, std::uint16_t crc = 0);

// Low half: CRC of the bytes at even offsets 0..10; high half: CRC of the bytes at odd offsets 1..11.
std::uint32_t uidChecksum(std::span<const std::uint8_t, 12> uids);

// The CRC of first + second from the CRC of each and the length of the second: the file data is
// summed as it is written, before the head it follows is known.
std::uint16_t crc16Combine(std::uint16_t first, std::uint16_t second, std::uint64_t secondLength);

// CRC of the whole package with the two CRC bytes at 0x10-0x11 left out (not zeroed).
std::uint16_t headerCrc(std::span<const std::uint8_t> package);

}  // namespace makesis
