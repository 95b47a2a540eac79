#pragma once
// Hands every character typed into a control to a handler before the control sees it; the control
// gets the character as the handler leaves it, and none when the handler sets it to 0. Keys that type
// no character (cursor keys, Delete) pass untouched.

#include <QChar>
#include <QObject>

#include <functional>

namespace glimra {

class TypedCharacterFilter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QChar& key, Qt::KeyboardModifiers shift)>;

    TypedCharacterFilter(QObject* control, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
    bool forwarding_ = false;
};

}  // namespace glimra
