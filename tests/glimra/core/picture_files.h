#pragma once
// Small pictures for the composition tests: a solid picture with its own transparent colour at (0,0),
// one whose colour tells the pixel's place, and putting either into the work folder.

#include "glimra/core/work_folder.h"
#include "platform/bitmap/bitmap.h"
#include "platform/core/files.h"

#include <filesystem>
#include <string_view>

namespace glimra_test {

// Every pixel `body`, but (0,0) is `key`, the colour the picture leaves out when drawn transparent.
inline platform::Bitmap keyed(int width, int height, platform::Rgb body, platform::Rgb key) {
    platform::Bitmap picture(width, height, body);
    picture.setPixel(0, 0, key);
    return picture;
}

// Pixel (x, y) is (x, y, blue): a picture column or row can be read back from the screen.
inline platform::Bitmap placeCoded(int width, int height, std::uint8_t blue) {
    platform::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), blue});
        }
    }
    return picture;
}

inline void putPicture(const glimra::WorkFolder& work, std::string_view relative, const platform::Bitmap& picture) {
    const std::filesystem::path file = work.file(relative);
    platform::createFolders(file.parent_path());
    picture.save(file);
}

}  // namespace glimra_test
