/*
 * Converts between a Bitmap and a QImage surface. A bitmap's rows are wrapped directly as a BGR888
 * QImage without copying, either read-only or writable. Reading a surface converts it to that
 * format and copies it row by row. Showing a bitmap replaces a surface of equal size outright, and
 * otherwise paints over the surface's top-left part.
 */
#include "platform/qt/bitmap_surface.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace platform::ui {
namespace {

// Bitmap rows are blue, green, red, top row first and unpadded: QImage's BGR888 byte order. Read-only
// pixels give a read-only image.
template <class Pixels>
QImage imageOnRows(Pixels* firstRow, const Bitmap& bitmap) {
    // The stride is width times the pixel size with no padding, so a 10-pixel row takes 10 ×
    // kBytesPerPixel bytes.
    return QImage(firstRow, bitmap.width(), bitmap.height(), bitmap.width() * Bitmap::kBytesPerPixel,
                  QImage::Format_BGR888);
}

// A const bitmap gives const row pointers, so the template picks QImage's read-only constructor.
QImage viewOf(const Bitmap& bitmap) { return bitmap.empty() ? QImage() : imageOnRows(bitmap.scanLine(0).data(), bitmap); }

}  // namespace

Bitmap bitmapOfSurface(const QImage& surface) {
    Bitmap bitmap(surface.width(), surface.height());
    if (bitmap.empty()) return bitmap;
    // After conversion each surface row has the same byte layout as a bitmap row, so a plain copy
    // is enough.
    const QImage rows = surface.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto line = bitmap.scanLine(y);
        std::memcpy(line.data(), rows.constScanLine(y), line.size());
    }
    return bitmap;
}

void showOnSurface(const Bitmap& bitmap, QImage& surface) {
    if (bitmap.empty() || surface.isNull()) return;
    if (bitmap.width() == surface.width() && bitmap.height() == surface.height()) {
        // At equal size the surface becomes a converted image in its old format rather than being
        // painted over.
        surface = viewOf(bitmap).convertToFormat(surface.format());
        return;
    }
    QPainter painter(&surface);
    // Source mode writes the bitmap's pixels unblended, replacing what lay under them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, viewOf(bitmap));
}

Bitmap bitmapOfSurface(const PaintBox& box) { return bitmapOfSurface(box.surface()); }

void showOnSurface(const Bitmap& bitmap, PaintBox& box) {
    showOnSurface(bitmap, box.surface());
    // Marking the box changed is what gets the new pixels onto the screen.
    box.surfaceChanged();
}

QImage paintableView(Bitmap& bitmap) {
    // This view writes straight into the bitmap's rows, so resizing the bitmap leaves it pointing
    // at rows that are gone.
    return bitmap.empty() ? QImage() : imageOnRows(bitmap.scanLine(0).data(), bitmap);
}

}  // namespace platform::ui
