#pragma once
// The thumbnails of the pictures and icons pages, each picture at its real size in its box, from the
// work folder's files. A picture that cannot be loaded draws nothing and its place keeps what it showed.

#include "glimra/core/icon_masks.h"
#include "glimra/core/work_folder.h"
#include "platform/bitmap/bitmap.h"

#include <array>
#include <filesystem>

namespace glimra {

// The signal strip: the no-signal icon 0 and the strengths 1..5, side by side.
inline constexpr int kSignalIconWidth = 32;
inline constexpr int kSignalStrengths = 5;

struct PicturesPageBitmaps {
    platform::Bitmap statusStrip;   // 176x12
    platform::Bitmap splashTop;     // 176x12
    platform::Bitmap signalStrip;   // 192x12: the no-signal icon and the five strengths side by side
    platform::Bitmap battery;       // 44x12
    platform::Bitmap noSignalMask;  // 32x12
    platform::Bitmap preview;       // the preview's screen, which gets the work folder's BatteryBmp again
};

// The pictures page, drawn opaque; the status strip by takeStatusStrip. The work folder's StatusStrip
// is the scratch and holds the last picture loaded afterwards.
void paintPicturesPage(WorkFolder& work, char schemeDigit, unsigned char stripEdited, PicturesPageBitmaps& boxes);

using IconsPageBitmaps = std::array<platform::Bitmap, kIconBoxCount>;  // by IconBox

// The icons page: each of the fifteen icons gets its mask made afresh from its picture (written over
// its mask file) and is drawn through it.
void paintIconsPage(const WorkFolder& work, IconsPageBitmaps& boxes);

}  // namespace glimra
