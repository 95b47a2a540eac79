#pragma once
// Numbers as the inspector shows them: upper-case hexadecimal, at least 8 digits with leading zeros.

#include <cstdint>
#include <string>

namespace pakvue {

std::string hex8(std::uint64_t value);

}  // namespace pakvue
