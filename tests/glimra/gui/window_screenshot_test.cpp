// Renders the window with each page current into <page>.png in a folder of the build tree, for a person
// to look at; the layout itself is checked control by control in
// window_controls_test and text_fit_test.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "support/program_folder.h"
#include "glimra_window_fixture.h"

#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

class WindowScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void everyPageRendersToAPicture() {
        const QDir folder(QStringLiteral(SCREENSHOT_FOLDER));
        std::unique_ptr<glimra::GlimraWindow> window;
        glimra::TForm1* form = glimra_window_fixture::openWindow(window);

        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const char* const names[] = {"pictures", "icons", "sis", "settings", "help"};
        for (int page = 0; page < form->MainTabControl->count(); ++page) {
            form->MainTabControl->setCurrentIndex(page);
            QTest::qWait(20);
            const QPixmap shot = window->grab();
            QCOMPARE(shot.size(), QSize(529, 271));
            QVERIFY(shot.save(folder.absoluteFilePath(QStringLiteral("%1.png").arg(names[page]))));
        }
        form->MainTabControl->setCurrentIndex(3);
        QTest::mouseClick(form->SettingsMoreButton, Qt::LeftButton);
        QVERIFY(window->grab().save(folder.absoluteFilePath(QStringLiteral("settings_second_view.png"))));
        form->MainTabControl->setCurrentIndex(4);
        QTest::mouseClick(form->AboutButton, Qt::LeftButton);
        QVERIFY(window->grab().save(folder.absoluteFilePath(QStringLiteral("about.png"))));
    }

private:
    test_support::TemporaryProgramFolder folder_;  // the settings and WINDIR of the test's own
};

QTEST_MAIN(WindowScreenshotTest)
#include "window_screenshot_test.moc"
