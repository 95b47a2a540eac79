#pragma once
// One listed package file: what its record says about it, and the layout of its Details word.

#include "tools/makesis/core/sis_format.h"

#include <cstdint>

namespace pakvue {

using sis::FileType;

struct TFileEntry {
    std::uint32_t LineType = 0;                    // record kind, 0..6 (0 or 1 when read from a package)
    sis::FileType FileType = sis::FileType::File;  // any value the record holds, not only the named ones
    std::uint32_t Details = 0;                     // the option and the run flag, below

    friend bool operator==(const TFileEntry&, const TFileEntry&) = default;
};

// The low byte of Details: the text file's button kind, the run mode or the open mode.
constexpr std::uint32_t optionOf(std::uint32_t details) { return details & 0xFF; }
// The second byte of Details: the run flag, 1 or 2.
constexpr std::uint32_t runFlagOf(std::uint32_t details) { return (details >> 8) & 0xFF; }
// An option chosen in the list replaces only the low four bits; the run flag and the rest stay.
constexpr std::uint32_t withOption(std::uint32_t details, std::uint32_t option) { return (details & ~0x0Fu) | option; }

}  // namespace pakvue
