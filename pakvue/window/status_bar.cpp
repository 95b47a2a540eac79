#include "pakvue/window/status_bar.h"

#include <QPainter>

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {}

void TStatusBar::setPanelText(const QString& text) {
    panelText_ = text;
    update();
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.fillRect(rect(), palette().window());
    canvas.setFont(font());
    emit drawPanel(0, &canvas, rect());
}
