/*
 * Cuts glyphs on demand from a strip held as 32-bit RGB: glyph i starts at x = i × glyph width,
 * and its pixels in the transparent colour set its mask.
 */
#include "glimra/window/image_list.h"

#include <QBitmap>

namespace glimra {

ImageList::ImageList(const QImage& strip, QSize glyphSize, QColor transparent)
    : strip_(strip.convertToFormat(QImage::Format_RGB32)), glyphSize_(glyphSize), transparent_(transparent) {}

// A glyph width of zero or less gives 0; a 100-pixel strip of 16-wide glyphs holds 6, with the
// partial last one dropped.
int ImageList::count() const { return glyphSize_.width() > 0 ? strip_.width() / glyphSize_.width() : 0; }

QPixmap ImageList::glyph(int index) const {
    if (index < 0 || index >= count()) {
        return {};
    }
    const QImage cut = strip_.copy(index * glyphSize_.width(), 0, glyphSize_.width(), glyphSize_.height());
    QPixmap pixmap = QPixmap::fromImage(cut);
    pixmap.setMask(QBitmap::fromImage(cut.createMaskFromColor(transparent_.rgb(), Qt::MaskInColor)));
    return pixmap;
}

}  // namespace glimra
