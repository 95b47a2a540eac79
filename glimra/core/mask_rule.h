#pragma once
// The mask rule: the colour of a picture's pixel (0,0) is its transparent colour; its mask has the
// picture's size, white where the picture has that colour and black elsewhere.

#include "platform/bitmap/bitmap.h"

#include <filesystem>

namespace glimra {

struct MaskedPicture {
    platform::Bitmap picture;
    platform::Bitmap mask;
};

// Loads the picture and writes its mask over the mask file. A picture that cannot be loaded writes
// nothing, the old mask stays, and both bitmaps are empty.
MaskedPicture loadWithNewMask(const std::filesystem::path& picture, const std::filesystem::path& mask);

// The same when only the file is wanted.
void remakeMask(const std::filesystem::path& picture, const std::filesystem::path& mask);

}  // namespace glimra
