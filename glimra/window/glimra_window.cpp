#include "glimra/window/glimra_window.h"

#include "glimra/window/form1.h"
#include "glimra/window/runtime_stop_box.h"

#include <QCloseEvent>
#include <QPainter>

namespace glimra {

GlimraWindow::GlimraWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {}

GlimraWindow::~GlimraWindow() = default;

void GlimraWindow::adopt(std::unique_ptr<TForm1> form) { form_ = std::move(form); }

void GlimraWindow::paintEvent(QPaintEvent*) {
    if (form_) {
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
