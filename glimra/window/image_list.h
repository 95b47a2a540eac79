#pragma once
// The window's image list: glyphs of one size cut side by side from one picture, with one colour
// drawn as transparent.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace glimra {

class ImageList {
public:
    ImageList(const QImage& strip, QSize glyphSize, QColor transparent);

    int count() const;
    QSize glyphSize() const { return glyphSize_; }
    QPixmap glyph(int index) const;  // empty for an index outside the list

private:
    QImage strip_;
    QSize glyphSize_;
    QColor transparent_;
};

}  // namespace glimra
