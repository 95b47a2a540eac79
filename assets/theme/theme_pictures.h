#pragma once
// The pictures of the default theme, drawn the same way at every build: simple gradients for the
// screens, icons as shapes on a white background (white is their transparent colour).

#include "platform/bitmap/bitmap.h"

namespace theme {

inline constexpr platform::Rgb kIconBackground = platform::kWhite;

platform::Bitmap splashTop();     // 176 x 12: top strip of the start screen
platform::Bitmap desktopTop();    // 176 x 68: placeholder desktop top
platform::Bitmap aboutPicture();  // 143 x 101
platform::Bitmap batteryIcon();   // 44 x 12, charge bars in columns 11 to 38, rows 4 to 8
// 32 x 12: 0 the no-signal icon, 1 to 5 the signal strengths.
platform::Bitmap signalIcon(int strength);
// A folder icon in the colour of `hueDegrees`: 42 x 29 small, 44 x 44 large.
platform::Bitmap folderIcon(int hueDegrees, bool large);
// A system icon of its own look for index k.
platform::Bitmap systemIcon(int k, int width, int height);
// A one-bit picture of its own for index k (black shape on white).
platform::Bitmap oneBitPicture(int k, int width, int height);

}  // namespace theme
