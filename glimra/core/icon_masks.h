#pragma once
// The fifteen icons of the icons page whose masks are made afresh from their pictures: the twelve
// menu-folder pictures (even numbers of "Menu", each with its mask at the next odd number) and three
// standard icons of "Avkon", in painting order, with the box and column each is shown at.

#include "glimra/core/mask_rule.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace glimra {

// The six menu folders' icons side by side, small and large.
inline constexpr int kFolderCount = 6;
inline constexpr int kSmallFolderWidth = 42;
inline constexpr int kLargeFolderWidth = 44;

enum class IconBox { SmallFolders, LargeFolders, StdIcon136, StdIcon138, StdIcon202 };
inline constexpr int kIconBoxCount = 5;

struct MaskedIcon {
    std::string_view folder;
    int picture;  // file numbers within the folder
    int mask;
    IconBox box;
    int x;  // column of the icon's left edge in its box; every icon sits at the box's top
};

std::span<const MaskedIcon> maskedIcons();

// Writes the icon's mask from its picture (the mask rule) and gives both; see loadWithNewMask.
MaskedPicture remakeIconMask(const std::filesystem::path& workFolder, const MaskedIcon& icon);

// All fifteen, in order.
void remakeIconMasks(const std::filesystem::path& workFolder);

}  // namespace glimra
