#include "glimra/window/look.h"

#include "platform/qt/ui_font.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace glimra::look {
namespace {

// The raster face's default size (8 points) is also its smallest: heights 1 to 12 all show at it.
constexpr int kDefaultCellHeight = 13;
constexpr double kEmPerCell = 0.85;      // the cell holds the em plus the face's internal leading

}  // namespace

QFont font(const QString& face, int height) {
    int cell = height > 0 ? height : kDefaultCellHeight;
    if (face == kSansSerif) {
        cell = std::max(cell, kDefaultCellHeight);
    }
    return platform::ui::uiFont(face, std::max(1, static_cast<int>(std::lround(cell * kEmPerCell))));
}

void setFontHeight(QWidget* control, const QString& parentFace, int height) {
    QFont resized = control->font();
    resized.setPixelSize(font(parentFace, height).pixelSize());
    control->setFont(resized);
}

void setFontColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control->setPalette(palette);
}

void setBackground(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

}  // namespace glimra::look
