#pragma once
// Colour depths of the 508 system bitmaps: the options of the command file that rebuilds Avkon.mbm, and
// the depths stored in the carried default file, which differ from it in five places.

#include <string>
#include <string_view>

namespace theme {

// The option after "/" in the rebuild command file: "c12", "c8" or "1".
std::string_view avkonCommandOption(int k);
// The option the carried default Avkon.mbm was packed with.
std::string_view carriedAvkonOption(int k);

// The command file that rebuilds "SIS\Avkon.mbm" from Avkon\000.bmp .. Avkon\507.bmp: one line a
// name, each ended by CR LF.
std::string avkonRebuildCommandFile();

}  // namespace theme
