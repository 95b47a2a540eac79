/*
 * Keeps six bitmaps at namespace scope. createWorkBitmaps makes ChargeStrip 28 x 5 and StatusStrip
 * 176 x 12 and leaves the other four empty. freeWorkBitmaps empties all six.
 */
#include "glimra/core/work_bitmaps.h"

namespace glimra {

platform::Bitmap ChargeStrip;
platform::Bitmap NoSignalMask;
platform::Bitmap WorkBmp;
platform::Bitmap StatusStrip;
platform::Bitmap TmpBmp;
platform::Bitmap BatteryBmp;

void createWorkBitmaps() {
    ChargeStrip = platform::Bitmap(28, 5);
    NoSignalMask = {};
    WorkBmp = {};
    StatusStrip = platform::Bitmap(176, 12);
    TmpBmp = {};
    BatteryBmp = {};
}

void freeWorkBitmaps() {
    for (platform::Bitmap* bitmap : {&TmpBmp, &BatteryBmp, &StatusStrip, &WorkBmp, &ChargeStrip, &NoSignalMask})
        *bitmap = {};
}

}  // namespace glimra
