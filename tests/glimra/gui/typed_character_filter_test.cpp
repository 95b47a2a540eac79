// A character handler between the keyboard and an edit box: the box gets the character as the handler
// leaves it and none when the handler sets it to 0; keys that type no character pass untouched.

#include "glimra/window/typed_character_filter.h"

#include <QLineEdit>
#include <QTest>

#include <vector>

class TypedCharacterFilterTest : public QObject {
    Q_OBJECT

private slots:
    void theEditGetsWhatTheHandlerLeaves() {
        QLineEdit edit;
        std::vector<QChar> seen;
        new glimra::TypedCharacterFilter(&edit, [&](QChar& key, Qt::KeyboardModifiers) {
            seen.push_back(key);
            if (key == QLatin1Char('-')) key = QChar(0);
            if (key == QLatin1Char('a')) key = QLatin1Char('b');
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
        QCOMPARE(seen.back(), QChar(8));
    }
};

QTEST_MAIN(TypedCharacterFilterTest)
#include "typed_character_filter_test.moc"
