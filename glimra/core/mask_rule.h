#pragma once
// The mask rule: the colour of a picture's pixel (0,0) is its transparent colour; its mask has the
// picture's size, white where the picture has that colour and black elsewhere.

#include <filesystem>

namespace glimra {

// Writes the mask of the picture file over the mask file. A picture that cannot be loaded writes
// nothing, and the old mask stays.
void remakeMask(const std::filesystem::path& picture, const std::filesystem::path& mask);

}  // namespace glimra
