/*
 * A widget that keeps an off-screen RGB32 surface which painters draw into and which paint events
 * copy to the screen. A resize builds a new surface filled with the window colour and keeps the
 * old pixels at the top-left. Mouse presses of the three main buttons go to a callback. The popup
 * menu, when set, opens on the right button's release.
 */
#include "platform/qt/paint_box.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace platform::ui {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // The paint event covers every pixel it is given, so Qt need not paint the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::NoContextMenu);  // the menu opens on the right button's release below
}

void PaintBox::surfaceChanged() { update(); }

void PaintBox::erase() {
    // Fills with the palette's window colour, the same colour a resize uses for new area.
    surface_.fill(palette().color(QPalette::Window));
    surfaceChanged();
}

void PaintBox::setOnMouseDown(std::function<void(const MouseDown&)> onMouseDown) {
    onMouseDown_ = std::move(onMouseDown);
}

void PaintBox::setPopupMenu(QMenu* menu) { popupMenu_ = menu; }

void PaintBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Only the exposed rectangle is copied from the surface.
    painter.drawImage(event->rect(), surface_, event->rect());
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    // An empty box shows the colour of what lies beneath it until a painter draws.
    QImage grown(event->size(), QImage::Format_RGB32);
    grown.fill(palette().color(QPalette::Window));
    QPainter painter(&grown);
    painter.drawImage(0, 0, surface_);
    painter.end();
    surface_ = std::move(grown);
    QWidget::resizeEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    // Any other button is ignored, both for the callback and for any menu handling.
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) {
        return;
    }
    if (onMouseDown_) {
        const QPoint at = event->position().toPoint();
        onMouseDown_(MouseDown{button, event->modifiers(), event->buttons(), at.x(), at.y()});
    }
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    // The menu opens on release, so the press has already reached the callback.
    if (event->button() == Qt::RightButton && popupMenu_ != nullptr) {
        popupMenu_->popup(event->globalPosition().toPoint());
    }
}

void eraseBoxesWithin(QWidget& page) {
    // findChildren searches recursively, so boxes inside group boxes are erased as well.
    for (PaintBox* box : page.findChildren<PaintBox*>()) box->erase();
}

}  // namespace platform::ui
