/*
 * Paints the glyph unscaled at (0,0), and turns a left press followed by a left release inside the
 * widget into one call of the click callback. Its context menu is switched off.
 */
#include "glimra/window/image_show.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimra {

ImageShow::ImageShow(QWidget* parent, QPixmap glyph) : QWidget(parent), glyph_(std::move(glyph)) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

void ImageShow::setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

void ImageShow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, glyph_);
}

void ImageShow::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void ImageShow::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the widget, or one after a right press, is no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && onClick_) {
        onClick_();
    }
}

}  // namespace glimra
