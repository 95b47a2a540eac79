#pragma once
// The bitmaps of the three default multi-bitmap files, in index order, each with the option it is packed
// with and its name inside the generator's output folder.

#include "platform/bitmap/bitmap.h"

#include <string>
#include <vector>

namespace theme {

struct PackedBitmap {
    std::string name;    // "Avkon\000.bmp"
    std::string option;  // "c8", "1", ...
    platform::Bitmap picture;
};

std::vector<PackedBitmap> avkonBitmaps();
std::vector<PackedBitmap> signalBitmaps();
std::vector<PackedBitmap> menuBitmaps();

}  // namespace theme
