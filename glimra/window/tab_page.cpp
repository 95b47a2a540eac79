#include "glimra/window/tab_page.h"

#include <QPainter>
#include <QShowEvent>

namespace glimra {

TabPage::TabPage(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void TabPage::setOnShow(std::function<void()> onShow) { onShow_ = std::move(onShow); }

void TabPage::setOnEraseBackground(std::function<void(QPainter&)> onEraseBackground) {
    onEraseBackground_ = std::move(onEraseBackground);
}

void TabPage::showEvent(QShowEvent* event) {
    // A restore from the task bar is the system's doing, not the page's tab being made current.
    if (!event->spontaneous() && onShow_) {
        onShow_();
    }
    QWidget::showEvent(event);
}

void TabPage::paintEvent(QPaintEvent*) {
    // The background has just been filled with the page's colour.
    if (onEraseBackground_) {
        QPainter dc(this);
        onEraseBackground_(dc);
    }
}

}  // namespace glimra
