/*
 * Loads and saves a Bitmap as a BMP file; a failed load leaves the bitmap cleared.
 */
#include "platform/bitmap/bitmap.h"
#include "platform/bitmap/bmp.h"
#include "platform/core/files.h"

namespace platform {

bool Bitmap::load(const std::filesystem::path& file) {
    Expected<BmpPicture> picture = readBmpFile(file);
    if (!picture) {
        clear();
        return false;
    }
    *this = std::move(picture->bitmap);
    return true;
}

bool Bitmap::save(const std::filesystem::path& file) const {
    if (empty()) return false;
    // An empty bitmap is never written; success is when writeFileAtomic's result tests false.
    return !writeFileAtomic(file, encodeBmp(*this));
}

}  // namespace platform
