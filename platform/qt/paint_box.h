#pragma once
// A child control the program draws on. It keeps its own surface image: painters draw into the
// surface and call surfaceChanged(); the paint event only copies the surface to the screen. Where the
// system would erase the box before its painters draw (the box shown or its window repainted), the
// program erases it to its background, so nothing of an earlier picture stays under transparent parts. The box is
// opaque, so repainting it never repaints the window beneath (whose paint handler re-arms the painters).
// It reports mouse presses and, when given a popup menu, opens it at the mouse when the right button
// is released, after the press has been reported.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>

class QMenu;

namespace platform::ui {

struct MouseDown {
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers modifiers;   // the shift state, Alt included
    Qt::MouseButtons buttons;          // every button held at the press
    int x = 0;                         // in the box's pixels
    int y = 0;
};

// Drawing state that stays with the box between paints, as a canvas keeps its pen, brush and font.
struct Canvas {
    QColor penColor = Qt::black;
    QColor brushColor = Qt::white;
    QFont font;
};

class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);

    QImage& surface() { return surface_; }
    const QImage& surface() const { return surface_; }
    void surfaceChanged();   // the surface shows at the next repaint of the box
    void erase();            // the surface filled with the colour of what lies beneath the box

    Canvas& canvas() { return canvas_; }

    void setOnMouseDown(std::function<void(const MouseDown&)> onMouseDown);
    void setPopupMenu(QMenu* menu);
    QMenu* popupMenu() const { return popupMenu_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage surface_;
    Canvas canvas_;
    std::function<void(const MouseDown&)> onMouseDown_;
    QMenu* popupMenu_ = nullptr;
};

// Every paint box on the page, within its group boxes too.
void eraseBoxesWithin(QWidget& page);

}  // namespace platform::ui
