// A character handler between the keyboard and an edit box: the box gets the character as the handler
// leaves it and none when the handler sets it to 0; keys that type no character and the focus keys
// pass untouched.

#include "glimra/window/typed_character_filter.h"

#include <QLineEdit>
#include <QTest>

#include <vector>

class TypedCharacterFilterTest : public QObject {
    Q_OBJECT

private slots:
    void theEditGetsWhatTheHandlerLeaves() {
        QLineEdit edit;
        std::vector<char32_t> seen;
        new glimra::TypedCharacterFilter(&edit, [&](char32_t& key, Qt::KeyboardModifiers) {
            seen.push_back(key);
            if (key == '-') key = 0;
            if (key == 'a') key = 'b';
        });
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, QStringLiteral("x-a1"));
        QCOMPARE(edit.text(), QStringLiteral("xb1"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("xb"));
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QStringLiteral("x"));
        QCOMPARE(seen.size(), std::size_t{5});  // four characters and the backspace
        QCOMPARE(seen.back(), char32_t{8});
    }

    // Tab carries the text "\t" as X11 sends it; Shift+Tab arrives as Backtab, on some systems with it too.
    void tabAndShiftTabMoveTheFocusOutOfTheEdit_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("focused");
        QTest::newRow("Tab to the next box") << int(Qt::Key_Tab) << int(Qt::NoModifier) << QStringLiteral("\t") << 2;
        QTest::newRow("Shift+Tab to the box before")
            << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QStringLiteral("\t") << 0;
    }
    void tabAndShiftTabMoveTheFocusOutOfTheEdit() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, focused);
        QWidget window;
        QLineEdit* boxes[] = {new QLineEdit(&window), new QLineEdit(&window), new QLineEdit(&window)};
        new glimra::TypedCharacterFilter(boxes[1], [](char32_t& typed, Qt::KeyboardModifiers) { typed = 0; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        boxes[1]->setFocus();
        QTest::sendKeyEvent(QTest::Click, boxes[1], Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QVERIFY(boxes[focused]->hasFocus());
        QCOMPARE(boxes[1]->text(), QString());
    }
};

QTEST_MAIN(TypedCharacterFilterTest)
#include "typed_character_filter_test.moc"
