#include "glimra/window/glimra_window.h"

#include "glimra/window/form1.h"
#include "glimra/window/runtime_stop_box.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace glimra {

GlimraWindow::GlimraWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {}

GlimraWindow::~GlimraWindow() = default;

void GlimraWindow::adopt(std::unique_ptr<TForm1> form) { form_ = std::move(form); }

void GlimraWindow::paintEvent(QPaintEvent* event) {
    // Only a repaint of the window's own surface reaches its paint handler, not one that a child's
    // repaint (a button pressed) brings down to it: the handler re-arms the painters.
    QRegion own = event->region();
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->isWindow()) own -= child->geometry();
    }
    if (form_ && !own.isEmpty()) {
        QPainter dc(this);
        runStoppable(this, [&] { form_->FormPaint(this, dc); });
    }
}

void GlimraWindow::closeEvent(QCloseEvent* event) {
    bool accept = true;
    if (form_) {
        runStoppable(this, [&] { form_->FormClose(this, accept); });
    }
    event->setAccepted(accept);
}

}  // namespace glimra
