#include "glimra/core/mask_rule.h"

namespace glimra {

MaskedPicture loadWithNewMask(const std::filesystem::path& picture, const std::filesystem::path& mask) {
    MaskedPicture loaded;
    if (!loaded.picture.load(picture)) return loaded;
    loaded.mask = loaded.picture;
    loaded.mask.convertToMask();
    loaded.mask.save(mask);
    return loaded;
}

void remakeMask(const std::filesystem::path& picture, const std::filesystem::path& mask) {
    loadWithNewMask(picture, mask);
}

}  // namespace glimra
