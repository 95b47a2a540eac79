#pragma once
// The layout of the theme's three multi-bitmap files of numbered bitmaps: each one's sub-folder in the
// work folder, its bitmap count, the bitmaps' names and the depths the signal and menu icons are packed
// at. Header-only and without Qt: the generator of the default theme draws by it too.

#include <cstdio>
#include <string>
#include <string_view>

namespace glimra {

inline constexpr std::string_view kAvkonFolder = "Avkon";
inline constexpr std::string_view kSignalFolder = "Signal";
inline constexpr std::string_view kMenuFolder = "Menu";

inline constexpr int kAvkonBitmapCount = 508;
inline constexpr int kSignalBitmapCount = 12;
inline constexpr int kMenuBitmapCount = 24;

// AvkonEx.mbm: the no-signal icon, the five signal strengths, then the masks of those six in that order.
// Icon n's mask is at n + kNoSignalMaskIcon.
inline constexpr int kSignalStrengths = 5;
inline constexpr int kNoSignalMaskIcon = kSignalStrengths + 1;

// A bitmap of a sub-folder by its index in three digits: ("Menu", 7) gives "Menu\007.bmp".
inline std::string indexedBitmapName(std::string_view folder, int index) {
    char digits[12];  // room for any int
    std::snprintf(digits, sizeof digits, "%03d", index);
    return std::string(folder) + "\\" + digits + ".bmp";
}

// The packing option after "/" of a signal bitmap: "c4" for the no-signal icon, "c12" for a strength,
// "1" for a mask.
constexpr std::string_view signalBitmapOption(int index) {
    if (index == 0) return "c4";
    return index <= kSignalStrengths ? "c12" : "1";
}

// The packing option of a menu-folder bitmap: the icons at even indices, each followed by its mask.
constexpr std::string_view menuBitmapOption(int index) { return index % 2 == 1 ? "1" : "c12"; }

}  // namespace glimra
