#pragma once
// The checked-UID value that guards the three UIDs at the start of a file store.

#include <cstdint>

namespace bmconv {

// CRC-CCITT (polynomial 0x1021, start 0) over the even-offset and the odd-offset bytes of the three
// little-endian UIDs; the odd bytes' CRC forms the high half.
std::uint32_t uidChecksum(std::uint32_t uid1, std::uint32_t uid2, std::uint32_t uid3);

}  // namespace bmconv
