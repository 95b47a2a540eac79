/*
 * Sends each code point of the text as its own key click carrying that character; code point 8
 * becomes a Backspace key instead.
 */
#include "support/typing.h"

#include <QTest>

namespace test_support {

void typeInto(QWidget* widget, const QString& text) {
    for (char32_t c : text.toUcs4()) {
        if (c == 8)
            QTest::keyClick(widget, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
}

}  // namespace test_support
