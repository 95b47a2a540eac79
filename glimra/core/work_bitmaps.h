#pragma once
// The six bitmaps the preview, the thumbnails and the import work with, alive from the create handler
// to the close handler.

#include "platform/bitmap/bitmap.h"

namespace glimra {

extern platform::Bitmap ChargeStrip;   // 28 x 5
extern platform::Bitmap NoSignalMask;
extern platform::Bitmap WorkBmp;       // holds Back.bmp after a theme's unpack
extern platform::Bitmap StatusStrip;   // 176 x 12
extern platform::Bitmap TmpBmp;
extern platform::Bitmap BatteryBmp;

void createWorkBitmaps();
void freeWorkBitmaps();

}  // namespace glimra
