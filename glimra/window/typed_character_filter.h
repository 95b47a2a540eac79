#pragma once
// Hands every character typed into a control to a handler before the control sees it, one character
// at a time (a character written as two UTF-16 units is one): by a key press or as text an input
// method commits. The control gets the characters as the handler leaves them, without those it sets
// to 0. Keys that type no character (cursor keys, Delete), the focus keys Tab and Shift+Tab and the
// chords with Ctrl pass untouched; so does an input method's text still being composed, which is not
// in the control yet.

#include <QObject>
#include <QString>

#include <functional>

namespace glimra {

class TypedCharacterFilter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(char32_t& key, Qt::KeyboardModifiers shift)>;

    TypedCharacterFilter(QObject* control, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString filtered(const QString& text, Qt::KeyboardModifiers shift) const;
    bool forward(QObject* watched, QEvent& changed);

    Handler handler_;
    bool forwarding_ = false;
};

}  // namespace glimra
