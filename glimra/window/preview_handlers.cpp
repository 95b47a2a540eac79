// Phone-screen preview: the window's paint handler, the preview painter and the animation tick.

#include "glimra/core/build_steps.h"
#include "glimra/core/preview.h"
#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/tab_page.h"
#include "glimra/window/painter_timing.h"
#include "platform/qt/bitmap_surface.h"

#include <QCheckBox>
#include <QPainter>
#include <QTabWidget>

namespace glimra {
namespace {

constexpr std::uint8_t kDesktopTopStep = 6;

// The frame around the tab control (at (10,10), 312x253), one pixel away from it on every side: the
// corners (8,8) and (324,265), right and bottom edges excluded.
const QRect kPageFrame(QPoint(8, 8), QPoint(323, 264));

QColor qColour(platform::Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

// Text needs Qt's fonts: each label in the box's window-text colour on the bar's colour.
void writeSoftKeyLabels(platform::ui::PaintBox& box, platform::Bitmap& screen, platform::Rgb barColour) {
    QImage view = platform::ui::paintableView(screen);
    QPainter painter(&view);
    painter.setFont(box.canvas().font);
    painter.setPen(box.palette().color(QPalette::WindowText));
    for (const SoftKeyLabel& label : kSoftKeyLabels) {
        const QString text = QString::fromUtf8(label.text.data(), static_cast<qsizetype>(label.text.size()));
        const QRect cell(label.x, label.y, painter.fontMetrics().horizontalAdvance(text), painter.fontMetrics().height());
        painter.fillRect(cell, qColour(barColour));
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
}

}  // namespace

void TForm1::FormPaint(QObject*, QPainter& dc) {
    PreviewTimer->enable();
    if (MainTabControl->currentWidget() == PicturesPage) {
        platform::ui::eraseBoxesWithin(*PicturesPage);
        PicturesTimer->enable();
    } else if (MainTabControl->currentWidget() == IconsPage) {
        platform::ui::eraseBoxesWithin(*IconsPage);
        IconsTimer->enable();
    }
    dc.setPen(QPen(Qt::black, 0));
    dc.setBrush(Window->palette().color(QPalette::Window));
    dc.drawRect(kPageFrame.adjusted(0, 0, -1, -1));  // a pen-drawn rectangle covers one more column and row
}

void TForm1::PaintPreview() {
    PreviewTimer->disable();
    PreviewTimer->setInterval(kPainterInterval);
    platform::Bitmap screen = platform::ui::bitmapOfSurface(*PreviewBox);
    const PreviewPaintSteps steps{
        [this] { PrepareBuildStep(Work, kDesktopTopStep, SchemeDigit); },
        [this](platform::Bitmap& on, platform::Rgb barColour) { writeSoftKeyLabels(*PreviewBox, on, barColour); },
    };
    const PreviewCanvasColours colours =
        paintPreview(Work, {SchemeDigit, BottomStripsCheck->isChecked()}, AnimFrame, steps, screen);
    PreviewBox->canvas().penColor = qColour(colours.pen);
    PreviewBox->canvas().brushColor = qColour(colours.brush);
    platform::ui::showOnSurface(screen, *PreviewBox);
}

void TForm1::AnimateStatusBarTick() {
    platform::Bitmap screen = platform::ui::bitmapOfSurface(*PreviewBox);
    if (animateStatusBar(Work, SchemeDigit, AnimFrame, screen)) platform::ui::showOnSurface(screen, *PreviewBox);
}

}  // namespace glimra
