#include "glimra/core/mask_rule.h"

#include "platform/bitmap/bmp.h"
#include "platform/core/files.h"

namespace glimra {
namespace {

// A mask file that holds these bytes already is left alone: the result is the same file, and the icons
// page remakes fifteen masks at every paint, where replacing unchanged files costs disk waits.
void saveMask(const platform::Bitmap& mask, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = platform::encodeBmp(mask);
    const platform::Expected<platform::Bytes> old = platform::readWholeFile(file);
    if (old && *old == bytes) return;
    platform::writeFileAtomic(file, bytes);
}

}  // namespace

MaskedPicture loadWithNewMask(const std::filesystem::path& picture, const std::filesystem::path& mask) {
    MaskedPicture loaded;
    if (!loaded.picture.load(picture)) return loaded;
    loaded.mask = loaded.picture;
    loaded.mask.convertToMask();
    saveMask(loaded.mask, mask);
    return loaded;
}

void remakeMask(const std::filesystem::path& picture, const std::filesystem::path& mask) {
    loadWithNewMask(picture, mask);
}

}  // namespace glimra
