#include "glimra/core/mask_rule.h"

#include "platform/bitmap/bitmap.h"

namespace glimra {

void remakeMask(const std::filesystem::path& picture, const std::filesystem::path& mask) {
    platform::Bitmap bitmap;
    if (!bitmap.load(picture)) return;
    bitmap.convertToMask();
    bitmap.save(mask);
}

}  // namespace glimra
