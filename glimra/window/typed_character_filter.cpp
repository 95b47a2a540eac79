#include "glimra/window/typed_character_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace glimra {

TypedCharacterFilter::TypedCharacterFilter(QObject* control, Handler handler)
    : QObject(control), handler_(std::move(handler)) {
    control->installEventFilter(this);
}

bool TypedCharacterFilter::eventFilter(QObject* watched, QEvent* event) {
    if (forwarding_ || event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* press = static_cast<QKeyEvent*>(event);
    const QString text = press->text();
    if (text.size() != 1 || press->key() == Qt::Key_Delete) {
        return false;
    }
    QChar key = text.front();
    handler_(key, press->modifiers());
    if (key.isNull()) {
        return true;
    }
    if (key == text.front()) {
        return false;
    }
    QKeyEvent changed(QEvent::KeyPress, 0, press->modifiers(), QString(key));
    forwarding_ = true;
    QCoreApplication::sendEvent(watched, &changed);
    forwarding_ = false;
    return true;
}

}  // namespace glimra
