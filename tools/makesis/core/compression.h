#pragma once
// File data as the package stores it when compressed: one zlib stream at zlib's default level.

#include <cstdint>
#include <span>
#include <vector>

namespace makesis {

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data);  // throws std::bad_alloc

}  // namespace makesis
