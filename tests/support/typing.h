#pragma once
// Typing into a control one character at a time, as the keyboard sends it, for any text: QTest's own
// typing knows only Latin-1.

#include <QString>
#include <QWidget>

namespace test_support {

// A character beyond 16 bits goes as the two UTF-16 units of one key press; "\b" presses Backspace.
void typeInto(QWidget* widget, const QString& text);

}  // namespace test_support
