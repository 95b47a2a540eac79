#include "glimra/window/glimra_window.h"

#include "glimra/window/form1.h"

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
        form_->FormPaint(this, dc);
    }
}

void GlimraWindow::closeEvent(QCloseEvent* event) {
    bool accept = true;
    if (form_) {
        form_->FormClose(this, accept);
    }
    event->setAccepted(accept);
}

}  // namespace glimra
