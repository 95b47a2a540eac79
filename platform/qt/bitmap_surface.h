#pragma once
// Between our Bitmap and a paint box's surface (a QImage): the core draws on bitmaps, the boxes show
// images.

#include "platform/bitmap/bitmap.h"
#include "platform/qt/paint_box.h"

#include <QImage>

namespace platform::ui {

// The surface's pixels as a bitmap of its size.
Bitmap bitmapOfSurface(const QImage& surface);

// Puts the bitmap's pixels on the surface from its top-left corner, clipped to the surface; the
// surface keeps its format.
void showOnSurface(const Bitmap& bitmap, QImage& surface);

// The same for a box's surface; showing asks for the box's repaint.
Bitmap bitmapOfSurface(const PaintBox& box);
void showOnSurface(const Bitmap& bitmap, PaintBox& box);

// A QImage that paints straight onto the bitmap's own pixels, for what only Qt can draw (text). It is
// valid while the bitmap keeps its size; an empty bitmap gives a null image.
QImage paintableView(Bitmap& bitmap);

}  // namespace platform::ui
