// The main window's start, its openers (the command line, dropped files), Esc, the status text's colour
// and the kept placement, on the real window.

#include "main_window_fixture.h"

#include "platform/core/ini.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QToolButton>
#include <QTest>

using pakvue::TFormMain;

using namespace main_window_fixture;

namespace {

// Sends a drag-enter and a drop at the window's centre directly as events, so no real drag is
// needed; the mime data lives on the stack through both sends. The window must accept the enter,
// otherwise the helper fails and returns before dropping.
void dropFiles(TFormMain& form, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at = form.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
}

// Another window takes the activation, then the main window gets it back, as after a dialog closes.
void activateAgain(TFormMain& form) {
    QWidget other;
    other.show();
    other.activateWindow();
    // Waiting until the other window is active makes sure the main window really lost activation,
    // so the next activation is a fresh one.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.close();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// Counts pixels equal to one exact colour; callers convert to RGB32 first so the values compare
// with qRgb.
int pixelsOfColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
    return count;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheDesignTextsAndOpensNothing() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        TFormMain& form = *window.form;
        // The design's title, size and field texts with nothing opened: the grid has its heading
        // row and one empty data row, the option list already holds four items, and neither a
        // temporary folder nor a box has appeared.
        QCOMPARE(form.windowTitle(), QStringLiteral("Pakvue by Varnek v1.00"));
        QCOMPARE(form.size(), QSize(830, 485));
        QCOMPARE(form.Edit4->text(), QStringLiteral("Pakvue"));
        QCOMPARE(form.Edit5->text(), QStringLiteral("00000000"));
        QCOMPARE(form.Edit6->text(), QStringLiteral("0"));
        QCOMPARE(form.Edit7->text(), QStringLiteral("0"));
        QVERIFY(form.Edit8->text().isEmpty() && form.Edit9->text().isEmpty());
        for (QLineEdit* field : {form.Edit1, form.Edit2, form.Edit3}) QCOMPARE(field->text(), QStringLiteral("00000000"));
        QCOMPARE(form.ComboBox3->count(), 4);
        QCOMPARE(form.ListBox1->count(), 0);
        QCOMPARE(form.RxDrawGrid1->rowCount(), 2);
        QCOMPARE(form.ToolButton5->toolTip(), QStringLiteral("Compile sis project"));
        QVERIFY(!std::filesystem::exists(window.folder.tempFolder()));
        QVERIFY(window.scripted.boxes().empty());
    }

    void firstActivationOpensTheArgumentAndLaterOnesDoNot() {
        MainWindow probe;
        // The path holds spaces and is passed as one argument; opening happens at the first
        // activation inside showAndActivate.
        const auto package = probe.writePackage("my demo package.sis", demoPackage());
        probe.form->setCommandLine({"pakvue", package.string()});
        QVERIFY(probe.showAndActivate());
        TFormMain& form = *probe.form;
        // Items run in reverse package order, and the notice, which has no destination, is listed
        // by its source's file name.
        QCOMPARE(listTexts(form), QStringList({"notice.txt", "!:\\system\\apps\\Demo\\Demo.rsc",
                                               "!:\\system\\apps\\Demo\\Demo.app"}));
        // Opening also extracts each record into the temporary folder, here the application's
        // bytes.
        QCOMPARE(contentOf(probe.folder.tempFolder() / "Demo.app"), std::string("application bytes"));

        // An edit made after opening, then a second activation: the edit stays and the list still
        // holds three items, so the argument is not opened again.
        form.Edit4->setText(QStringLiteral("Edited"));
        activateAgain(form);
        QCOMPARE(form.Edit4->text(), QStringLiteral("Edited"));
        QCOMPARE(form.ListBox1->count(), 3);
    }

    void aNonPackageArgumentGivesWrongFormatOnce() {
        MainWindow window;
        const auto notPackage = window.folder.writeFile("readme.txt", std::string("just some text"));
        window.form->setCommandLine({"pakvue", notPackage.string()});
        // One OK is queued, and after two activations exactly one box has been shown.
        window.scripted.answerBox(QMessageBox::Ok);
        QVERIFY(window.showAndActivate());
        activateAgain(*window.form);
        QCOMPARE(window.scripted.boxTexts(), QStringList({"Wrong format!"}));
        QCOMPARE(window.scripted.boxes().front().title, QStringLiteral("Pakvue"));
        QCOMPARE(window.scripted.boxes().front().icon, platform::ui::BoxIcon::Error);
    }

    void anArgumentThatNamesNoFileIsIgnored_data() {
        QTest::addColumn<QString>("argument");
        QTest::newRow("a path to nothing") << QStringLiteral("missing.sis");
        QTest::newRow("a folder") << QStringLiteral("packages");
    }
    void anArgumentThatNamesNoFileIsIgnored() {
        QFETCH(QString, argument);
        MainWindow window;
        // The packages folder is created so the folder row names a real directory rather than
        // nothing.
        std::filesystem::create_directories(window.folder.path() / "packages");
        window.form->setCommandLine({"pakvue", (window.folder.path() / argument.toStdString()).string()});
        QVERIFY(window.showAndActivate());
        // No box, nothing listed and no temporary folder: such an argument is passed over without
        // a word.
        QVERIFY(window.scripted.boxes().empty());
        QCOMPARE(window.form->ListBox1->count(), 0);
        QVERIFY(!std::filesystem::exists(window.folder.tempFolder()));
    }

    void onlyTheFirstDroppedFileCountsAndOnlyAsAPackage_data() {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<bool>("opens");
        // Every name is written with the demo package's bytes, so only the name decides: the first
        // path must end in .sis in any case, while a later package, a longer extension or a file
        // inside a folder named like a package opens nothing.
        QTest::newRow("a package alone") << QStringList{"demo.sis"} << true;
        QTest::newRow("a package in upper case, then a text file") << QStringList{"DEMO.SIS", "notes.txt"} << true;
        QTest::newRow("a package in mixed case") << QStringList{"demo.Sis"} << true;
        QTest::newRow("a text file first, then a package") << QStringList{"notes.txt", "demo.sis"} << false;
        QTest::newRow("a longer extension that begins with sis") << QStringList{"demo.sisx"} << false;
        QTest::newRow("a folder named like a package, holding a file") << QStringList{"demo.sis.d/file"} << false;
    }
    void onlyTheFirstDroppedFileCountsAndOnlyAsAPackage() {
        QFETCH(QStringList, dropped);
        QFETCH(bool, opens);
        MainWindow window;
        QVERIFY(window.showAndActivate());
        QStringList paths;
        for (const QString& name : dropped) paths << qPath(window.writePackage(name.toStdString(), demoPackage()));
        dropFiles(*window.form, paths);
        QCOMPARE(window.form->ListBox1->count(), opens ? 3 : 0);
        // After an open the status panel shows the first dropped path; otherwise it stays empty.
        QCOMPARE(window.form->StatusBar1->panelText(), opens ? paths.first() : QString());
    }

    void escapeClosesFromTheListAndTheGridOnly_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("closes");
        // Controls are found by object name; Esc closes the window only from the file list and the
        // hex view.
        QTest::newRow("Esc in the file list") << QStringLiteral("ListBox1") << true;
        QTest::newRow("Esc in the hex view") << QStringLiteral("RxDrawGrid1") << true;
        QTest::newRow("Esc in the name field") << QStringLiteral("Edit4") << false;
        QTest::newRow("Esc in a drop-down list") << QStringLiteral("ComboBox2") << false;
    }
    void escapeClosesFromTheListAndTheGridOnly() {
        QFETCH(QString, control);
        QFETCH(bool, closes);
        MainWindow window;
        QVERIFY(window.showAndActivate());
        auto* target = window.form->findChild<QWidget*>(control);
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        // Closing hides the window, so its visibility tells whether Esc closed it.
        QCOMPARE(window.form->isVisible(), !closes);
    }

    void statusTextsBeginningWithErrorAreRed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        // Only a text starting with Error in exactly that case is drawn in pure red; anything else
        // is drawn in pure black, lower-case error included.
        QTest::newRow("a reader report") << QStringLiteral("Error caption 0000012C 0000022E") << true;
        QTest::newRow("the package path") << QStringLiteral("/home/user/demo.sis") << false;
        QTest::newRow("error in lower case") << QStringLiteral("error caption") << false;
    }
    void statusTextsBeginningWithErrorAreRed() {
        QFETCH(QString, text);
        QFETCH(bool, red);
        MainWindow window;
        QVERIFY(window.showAndActivate());
        window.form->StatusBar1->setPanelText(text);
        const QImage drawn = window.form->StatusBar1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(pixelsOfColour(drawn, qRgb(255, 0, 0)) > 0, red);
        QCOMPARE(pixelsOfColour(drawn, qRgb(0, 0, 0)) > 0, !red);
        // The text starts inside the panel's edge, never cut by the window's border.
        const QRgb ink = red ? qRgb(255, 0, 0) : qRgb(0, 0, 0);
        // No pixel of the ink colour lies left of the panel's rectangle, in any row.
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < window.form->StatusBar1->panelRect().left(); ++x) QVERIFY(drawn.pixel(x, y) != ink);
    }

    void placementIsSavedAtCloseAndRestoredAtTheFirstShow_data() {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("a normal window moved and resized") << false;
        QTest::newRow("a maximized window") << true;
    }
    void placementIsSavedAtCloseAndRestoredAtTheFirstShow() {
        QFETCH(bool, maximized);
        MainWindow first;
        QVERIFY(first.showAndActivate());
        // 700 by 400 at 40, 50 is the normal placement; a maximized row maximizes on top of it,
        // and the wait holds until the state has been applied.
        first.form->setGeometry(40, 50, 700, 400);
        if (maximized) first.form->showMaximized();
        QVERIFY(QTest::qWaitFor([&] { return first.form->isMaximized() == maximized; }));
        // Closing writes the placement to pakvue.INI in the Windows folder; Width is 700 even for
        // a maximized window, so the normal size is what gets stored.
        first.form->close();
        const auto ini = first.folder.windowsFolder() / "pakvue.INI";
        QVERIFY(std::filesystem::exists(ini));
        QCOMPARE(platform::iniReadInt(ini, "TFormMain", "Width", 0), 700);

        // The second window is made while the first window's folder still exists, so it reads the
        // same file at its first show.
        auto second = std::make_unique<TFormMain>();
        second->show();
        QVERIFY(QTest::qWaitFor([&] { return second->isMaximized() == maximized; }));
        // A normal window gets back exactly the stored geometry; in both rows the normal size is
        // 700 by 400.
        if (!maximized) QCOMPARE(second->geometry(), QRect(40, 50, 700, 400));
        QCOMPARE(second->normalGeometry().size(), QSize(700, 400));
    }

    void aStoredPlacementThatLeavesTheScreenIsBroughtOntoIt_data() {
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("fillsTheScreen");
        QTest::newRow("a size stored on a far larger screen") << QPoint(0, 0) << QSize(100000, 100000) << true;
        QTest::newRow("a position on a screen that is gone") << QPoint(-5000, -5000) << QSize(700, 400) << false;
    }
    void aStoredPlacementThatLeavesTheScreenIsBroughtOntoIt() {
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, size);
        QFETCH(bool, fillsTheScreen);
        MainWindow window;
        const auto ini = window.folder.windowsFolder() / "pakvue.INI";
        // The four placement keys are written before the window is shown, so its first show reads
        // them.
        for (const auto& [key, value] : {std::pair{"Left", topLeft.x()}, {"Top", topLeft.y()}, {"Width", size.width()},
                                         {"Height", size.height()}})
            platform::iniWriteInt(ini, "TFormMain", key, value);
        QVERIFY(window.showAndActivate());
        // Whatever was stored, the frame must lie within the screen's available area: an oversized
        // window is cut to fill it exactly, and one placed off screen is moved back with its 700
        // by 400 size kept.
        const QRect screen = window.form->screen()->availableGeometry();
        const QRect frame = window.form->frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QDebug::toString(frame)));
        if (fillsTheScreen) QCOMPARE(frame, screen);
        else QCOMPARE(window.form->size(), size);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
