/*
 * Holds the fixed table of fifteen masked icons and remakes their mask files from their pictures,
 * one at a time with the loaded bitmaps returned, or all in table order.
 */
#include "glimra/core/icon_masks.h"

#include "glimra/core/work_folder.h"
#include "glimra/core/work_folder_names.h"

#include <array>

namespace glimra {
namespace {

// Folder k has its small picture at 4k and its large one at 4k + 2; the boxes take them in turn.
constexpr std::array<MaskedIcon, 2 * kFolderCount + 3> kMaskedIcons = [] {
    // Entries 0 to 11 alternate small and large folder icons; entries 12 to 14 are the three Avkon
    // icons.
    std::array<MaskedIcon, 2 * kFolderCount + 3> icons{};
    for (int k = 0; k < kFolderCount; ++k) {
        // For k = 2, the small icon is picture 8 with mask 9 at x = 84, and the large icon is
        // picture 10 with mask 11 at x = 88.
        icons[static_cast<std::size_t>(2 * k)] = {kMenuFolder, 4 * k, 4 * k + 1, IconBox::SmallFolders,
                                                  kSmallFolderWidth * k};
        icons[static_cast<std::size_t>(2 * k + 1)] = {kMenuFolder, 4 * k + 2, 4 * k + 3, IconBox::LargeFolders,
                                                      kLargeFolderWidth * k};
    }
    icons[12] = {kAvkonFolder, 136, 137, IconBox::StdIcon136, 0};
    icons[13] = {kAvkonFolder, 138, 139, IconBox::StdIcon138, 0};
    icons[14] = {kAvkonFolder, 202, 203, IconBox::StdIcon202, 0};
    return icons;
}();

}  // namespace

std::span<const MaskedIcon> maskedIcons() { return kMaskedIcons; }

MaskedPicture remakeIconMask(const std::filesystem::path& workFolder, const MaskedIcon& icon) {
    // Picture and mask paths are built alike, from the icon's folder and a file number.
    auto file = [&](int number) { return fileIn(workFolder, indexedBitmapName(icon.folder, number)); };
    return loadWithNewMask(file(icon.picture), file(icon.mask));
}

void remakeIconMasks(const std::filesystem::path& workFolder) {
    for (const MaskedIcon& icon : kMaskedIcons) remakeIconMask(workFolder, icon);
}

}  // namespace glimra
