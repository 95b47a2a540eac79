#pragma once
// The phone-screen preview: the 176x220 desktop composed from the work folder's bitmap files for a
// colour scheme, and the once-a-second animation of its battery bars and signal icon. Nothing is kept
// between paints but the work folder's bitmaps; every paint reads its files again. Whatever a missing
// file would have drawn is left on the screen as it was.

#include "glimra/core/work_folder.h"
#include "platform/bitmap/bitmap.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace glimra {

inline constexpr int kPreviewWidth = 176;
inline constexpr int kPreviewHeight = 220;
// Rows 0..67 show the desktop top, row 68 its line, the background starts below.
inline constexpr int kDesktopTopLineRow = 68;
inline constexpr int kBackgroundTop = 69;

// Files by number: "Avkon\445.bmp", the battery, and "Signal\006.bmp", the no-signal icon's mask.
inline constexpr int kBatteryIcon = 445;
inline constexpr int kNoSignalMaskIcon = 6;
inline constexpr int kBatteryX = 132;  // the battery's column on the preview; it sits at the top

inline constexpr platform::Rgb kSideLineColour = platform::kWhite;
inline constexpr platform::Rgb kDesktopTopLineColour{64, 63, 86};

// The soft-key bar's colour for a scheme digit '1' to '4' ("Blue Sky", "Beach", "City", "Magenta").
platform::Rgb softKeyBarColour(char schemeDigit);

struct SoftKeyLabel {
    std::string_view text;  // UTF-8
    int x;                  // top-left corner of the text cell
    int y;
};
inline constexpr SoftKeyLabel kSoftKeyLabels[] = {{"Нов. сбщ", 2, 200}, {"MP3 Play", 108, 200}};

struct PreviewOptions {
    char schemeDigit = '1';
    bool bottomStrips = false;  // "Снизу": the background is drawn narrow, from column 1
};

// The two steps of a paint that the core cannot take by itself.
struct PreviewPaintSteps {
    // Writes the placeholder desktop top Top<n>.bmp into the work folder.
    std::function<void()> writePlaceholderDesktopTop;
    // Writes kSoftKeyLabels onto the screen in the preview font, each on an opaque background of the
    // bar's colour.
    std::function<void(platform::Bitmap& screen, platform::Rgb barColour)> writeSoftKeyLabels;
};

// The pen and brush colours the paint leaves on the preview's canvas.
struct PreviewCanvasColours {
    platform::Rgb pen;
    platform::Rgb brush;
};

// The preview painter's whole screen. Loads BatteryBmp and NoSignalMask and uses WorkBmp as scratch;
// `animFrame` only chooses the signal icon (0, before the first tick, is the no-signal icon).
PreviewCanvasColours paintPreview(WorkFolder& work, const PreviewOptions& options, unsigned char animFrame,
                                  const PreviewPaintSteps& steps, platform::Bitmap& screen);

// One animation tick: redraws the desktop top, the battery with the frame's charge bars (ChargeStrip)
// and the frame's signal icon, then advances `animFrame`. With the desktop top missing it does nothing
// and gives false. Uses TmpBmp as scratch and draws BatteryBmp and NoSignalMask as the last paint left
// them.
bool animateStatusBar(WorkFolder& work, char schemeDigit, unsigned char& animFrame, platform::Bitmap& screen);

}  // namespace glimra
