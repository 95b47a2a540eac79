/*
 * Formats a value as upper-case hexadecimal, padded to eight digits: 0x1A gives "0000001A".
 */
#include "pakvue/core/hex_text.h"

#include <cstdio>

namespace pakvue {

std::string hex8(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%08llX", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace pakvue
