#include "glimra/window/look.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace glimra::look {
namespace {

constexpr int kDefaultCellHeight = 13;   // the raster face's default size
constexpr int kSmallestRasterCell = 11;  // the raster face shows nothing smaller
constexpr double kEmPerCell = 0.85;      // the cell holds the em plus the face's internal leading

}  // namespace

QFont font(const QString& face, int height) {
    int cell = height > 0 ? height : kDefaultCellHeight;
    if (face == kSansSerif) {
        cell = std::max(cell, kSmallestRasterCell);
    }
    QFont result(face);
    // Where the face is missing, the substitute keeps its kind (the banner's art needs a fixed pitch).
    if (face == kLucidaConsole) {
        result.setStyleHint(QFont::TypeWriter);
    } else if (face == kComicSans) {
        result.setStyleHint(QFont::Cursive);
    }
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(cell * kEmPerCell))));
    return result;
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
