// Renders the main window with a real package open and its first file selected, and the name dialog,
// into pakvue_screens/ below the folder the test starts in, for a person to look at; what fits where is
// checked in text_fit_test.

#include "main_window_fixture.h"
#include "pakvue/window/fadd.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

using pakvue::TFormAdd;

using namespace main_window_fixture;

class WindowScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowsRenderToPictures() {
        const QDir folder(QDir::current().absoluteFilePath(QStringLiteral("pakvue_screens")));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        MainWindow window;
        QVERIFY(window.showAndActivate());
        openFromTheButton(window, REAL_FIXTURES_DIR "/sis/FExplorer_1.17.sis");
        QVERIFY(window.form->ListBox1->count() > 0);
        window.form->ListBox1->setFocus();
        QTest::keyClick(window.form->ListBox1, Qt::Key_Down);
        QVERIFY(window.form->grab().save(folder.absoluteFilePath(QStringLiteral("main_window.png"))));

        TFormAdd dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.grab().save(folder.absoluteFilePath(QStringLiteral("name_dialog.png"))));
    }
};

QTEST_MAIN(WindowScreenshotTest)
#include "window_screenshot_test.moc"
