#include "pakvue/window/status_bar.h"

#include <QPainter>

namespace pakvue {

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {}

void TStatusBar::setPanelText(const QString& text) {
    panelText_ = text;
    update();
}

namespace {

// The panel stands below the bar's top edge within a sunken edge of its own, and its owner draws inside
// that edge, so no text ever touches the window's border.
constexpr int kPanelTop = 2;

}  // namespace

QRect TStatusBar::panelRect() const {
    return rect().adjusted(2, kPanelTop + 1, -2, -1);
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.fillRect(rect(), palette().window());
    const QRect edge = rect().adjusted(0, kPanelTop, -1, -1);
    canvas.setPen(palette().mid().color());
    canvas.drawLine(edge.topLeft(), edge.topRight());
    canvas.drawLine(edge.topLeft(), edge.bottomLeft());
    canvas.setPen(palette().light().color());
    canvas.drawLine(edge.bottomLeft(), edge.bottomRight());
    canvas.drawLine(edge.topRight(), edge.bottomRight());
    canvas.setFont(font());
    emit drawPanel(0, &canvas, panelRect());
}

}  // namespace pakvue
