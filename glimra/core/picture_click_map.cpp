#include "glimra/core/picture_click_map.h"

#include "glimra/core/scheme_files.h"
#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_names.h"

#include <algorithm>

namespace glimra {
namespace {

constexpr int kSeparatorRow = 68;
constexpr int kSignalIconWidth = 32;
constexpr int kLastSignalIcon = 5;
constexpr int kSmallFolderIconWidth = 42;
constexpr int kLargeFolderIconWidth = 44;
constexpr int kLastFolder = 5;

int iconAt(int x, int iconWidth, int lastIcon) { return std::clamp(x / iconWidth, 0, lastIcon); }

// Folder k's small icon is file 4k, its large icon file 4k + 2; the odd files are their masks.
std::string folderIcon(int x, int iconWidth, int offset) {
    return indexedBitmapName(kMenuFolder, 4 * iconAt(x, iconWidth, kLastFolder) + offset);
}

}  // namespace

std::string previewPictureAt(int y, char schemeDigit) {
    if (y < kStatusStripHeight) return statusStripName(schemeDigit);
    if (y <= kSeparatorRow) return desktopTopName(schemeDigit);
    return std::string(kBackBmp);
}

std::string signalIconAt(int x) {
    return indexedBitmapName(kSignalFolder, iconAt(x, kSignalIconWidth, kLastSignalIcon));
}

std::string smallFolderIconAt(int x) { return folderIcon(x, kSmallFolderIconWidth, 0); }

std::string largeFolderIconAt(int x) { return folderIcon(x, kLargeFolderIconWidth, 2); }

}  // namespace glimra
