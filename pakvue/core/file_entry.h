#pragma once
// One listed package file: what the record says about it, kept beside the list item it belongs to.

#include <cstdint>

namespace pakvue {

struct TFileEntry {
    std::uint32_t LineType = 0;  // record kind, 0..6 (0 or 1 when read from a package)
    std::uint32_t FileType = 0;  // 0 standard, 1 text, 2 component, 3 run, 4 created later, 5 opened
    std::uint32_t Details = 0;   // low byte: text button, run or open mode; second byte: run flag 1 or 2

    friend bool operator==(const TFileEntry&, const TFileEntry&) = default;
};

}  // namespace pakvue
