#pragma once
// The colour schemes' files in the work folder and what the "Картинки" page's two image buttons do
// with them: carrying a desktop top to every scheme, writing an edited status strip back into its
// desktop top, and remaking the no-signal mask.

#include "glimra/core/work_folder.h"

namespace glimra {

// The four schemes' digits, '1' (Blue Sky) to '4' (Magenta).
inline constexpr char kSchemeDigits[] = {'1', '2', '3', '4'};

// Copies the desktop top of the current scheme over those of all four schemes, "Top1.bmp" first; its
// own file stays as it is, and a copy that fails is skipped.
void carryDesktopTop(const WorkFolder& work, char currentDigit);

// Writes the status-strip copy "Temp<n>.bmp" back: its top-left 176 x 12 pixels replace rows 0..11 of
// the desktop top "Top<n>.bmp", which is saved again. Works in the work folder's WorkBmp and
// StatusStrip. A missing strip copies nothing, so the desktop top is saved unchanged; a missing desktop
// top writes no file.
void applyStatusStrip(WorkFolder& work, char schemeDigit);

// Remakes the no-signal mask "Signal\006.bmp" from the no-signal icon "Signal\000.bmp"; while the icon
// is missing the mask keeps its bytes.
void makeNoSignalMask(const WorkFolder& work);

}  // namespace glimra
