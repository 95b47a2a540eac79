#include "platform/qt/display_depth.h"

#include <QApplication>
#include <QChildEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdio>

namespace platform::ui {
namespace {

constexpr int kLeastPaintableDepth = 16;
constexpr int kFullColourDepth = 24;

int displayDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : kFullColourDepth;
}

// Draws the widget's content as it is, rendered first into a picture of its own: one filled with
// transparency, which the class library makes 32 bits deep whatever the display.
class DrawnThroughPicture : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap picture = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->drawPixmap(offset, picture);
        painter->restore();
    }
};

// An effect does not reach a window's own surface, so each control directly on a window gets one as it
// is made ready to be shown; the controls inside it are drawn with it.
class WindowContentFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ChildPolished || !watched->isWidgetType()) return false;
        if (!static_cast<QWidget*>(watched)->isWindow()) return false;
        auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
        if (child && !child->isWindow() && !child->graphicsEffect())
            child->setGraphicsEffect(new DrawnThroughPicture(child));
        return false;
    }
};

}  // namespace

bool refusedUnpaintableDisplay() {
    const int depth = displayDepth();
    if (depth >= kLeastPaintableDepth) return false;
    std::fprintf(stderr, "This display has %d bits a pixel; the windows need at least %d.\n", depth,
                 kLeastPaintableDepth);
    return true;
}

void drawUnsmoothedTextAsTheDisplayCan() {
    static bool installed = false;
    if (installed || !qApp || displayDepth() >= kFullColourDepth) return;
    installed = true;
    qApp->installEventFilter(new WindowContentFilter(qApp));
}

}  // namespace platform::ui
