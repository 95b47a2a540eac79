/*
 * Installs itself as an event filter on the control, which it also takes as its QObject parent, so
 * key presses and input-method events reach eventFilter before the control. The text of each such
 * event goes through filtered(), where the handler may rewrite each character or set it to 0. When
 * the text comes back unchanged, the original event passes on. Otherwise a rebuilt event is sent
 * to the control with forwarding_ set, so the filter lets that event through instead of filtering
 * it a second time.
 */
#include "glimra/window/typed_character_filter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace glimra {
namespace {

// A chord with Ctrl is the control's command (Ctrl+V pastes), although X11 gives it a control
// character as its text.
bool typesNoCharacter(const QKeyEvent& press) {
    const int key = press.key();
    return press.text().isEmpty() || key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab ||
           press.modifiers().testFlag(Qt::ControlModifier);
}

}  // namespace

TypedCharacterFilter::TypedCharacterFilter(QObject* control, Handler handler)
    : QObject(control), handler_(std::move(handler)) {
    control->installEventFilter(this);
}

QString TypedCharacterFilter::filtered(const QString& text, Qt::KeyboardModifiers shift) const {
    QString kept;
    // toUcs4 joins a surrogate pair into one code point, so the handler gets a character written
    // as two UTF-16 units as one key.
    for (char32_t key : text.toUcs4()) {
        handler_(key, shift);
        // Only a key the handler set to 0 is dropped; any other value, changed or not, is
        // appended.
        if (key != 0) kept += QString::fromUcs4(&key, 1);
    }
    return kept;
}

bool TypedCharacterFilter::forward(QObject* watched, QEvent& changed) {
    forwarding_ = true;
    QCoreApplication::sendEvent(watched, &changed);
    forwarding_ = false;
    return true;
}

bool TypedCharacterFilter::eventFilter(QObject* watched, QEvent* event) {
    if (forwarding_) return false;
    if (event->type() == QEvent::KeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        if (typesNoCharacter(*press)) return false;
        const QString kept = filtered(press->text(), press->modifiers());
        if (kept == press->text()) return false;
        // Every character was dropped, so the press is swallowed.
        if (kept.isEmpty()) return true;
        // The rebuilt press carries key code 0, the original modifiers and only the kept text.
        QKeyEvent changed(QEvent::KeyPress, 0, press->modifiers(), kept);
        return forward(watched, changed);
    }
    if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        // The current keyboard modifiers are asked of the application and handed to the handler.
        const QString kept = filtered(input->commitString(), QGuiApplication::keyboardModifiers());
        if (kept == input->commitString()) return false;
        // The preedit string and attributes are carried over unchanged, so only the committed text
        // differs.
        QInputMethodEvent changed(input->preeditString(), input->attributes());
        changed.setCommitString(kept, input->replacementStart(), input->replacementLength());
        return forward(watched, changed);
    }
    return false;
}

}  // namespace glimra
