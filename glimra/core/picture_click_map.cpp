/*
 * Maps a click position in a box to the picture file shown there: rows choose among the preview's
 * three pictures, and columns choose an icon by dividing by the icon width.
 */
#include "glimra/core/picture_click_map.h"

#include "glimra/core/icon_masks.h"
#include "glimra/core/preview.h"
#include "glimra/core/status_strip.h"
#include "glimra/core/thumbnails.h"
#include "glimra/core/work_folder.h"
#include "glimra/core/work_folder_names.h"

#include <algorithm>

namespace glimra {
namespace {

// Integer division picks the icon, and clamping keeps positions past the last icon, or negative
// ones, on a valid icon: x = 170 at width 32 gives 5.
int iconAt(int x, int iconWidth, int lastIcon) { return std::clamp(x / iconWidth, 0, lastIcon); }

// Folder k's small icon is file 4k, its large icon file 4k + 2; the odd files are their masks.
std::string folderIcon(int x, int iconWidth, int offset) {
    // Small icons use offset 0 and large ones 2: x = 90 at width 42 gives folder 2, so file 8.
    return indexedBitmapName(kMenuFolder, 4 * iconAt(x, iconWidth, kFolderCount - 1) + offset);
}

}  // namespace

std::string previewPictureAt(int y, char schemeDigit) {
    if (y < kStatusStripHeight) return statusStripName(schemeDigit);
    if (y < kBackgroundTop) return desktopTopName(schemeDigit);
    return std::string(kBackBmp);
}

std::string signalIconAt(int x) {
    return indexedBitmapName(kSignalFolder, iconAt(x, kSignalIconWidth, kSignalStrengths));
}

std::string smallFolderIconAt(int x) { return folderIcon(x, kSmallFolderWidth, 0); }

std::string largeFolderIconAt(int x) { return folderIcon(x, kLargeFolderWidth, 2); }

}  // namespace glimra
