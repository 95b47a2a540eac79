// The windows' first placement on a screen that scaling makes smaller than the main window: the offscreen
// screen of 800x600 at a scale of 2 leaves 400x300 for windows laid out for more.

#include "main_window_fixture.h"
#include "pakvue/window/fadd.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using namespace main_window_fixture;

class ScaledScreenTest : public QObject {
    Q_OBJECT

private slots:
    void aWindowLargerThanTheScreenIsCentredWithItsTopLeftCornerOnIt() {
        MainWindow window;
        const QRect screen = window.form->screen()->availableGeometry();
        QVERIFY(window.form->width() > screen.width());
        QCOMPARE(window.form->pos(), screen.topLeft());
        QVERIFY(window.showAndActivate());
        QCOMPARE(window.form->pos(), screen.topLeft());
    }

    void aWindowThatFitsIsCentredAsBefore() {
        pakvue::TFormAdd dialog;
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY(screen.contains(dialog.geometry()));
        QCOMPARE(dialog.geometry().center(), screen.center());
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    ScaledScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "scaled_screen_test.moc"
