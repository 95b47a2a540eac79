// Opening a package from the "Open file" button: what the window shows, and how each failure is
// reported, on the real window.

#include "pakvue/core/open_mark.h"
#include "main_window_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <exception>
#include <new>
#include <stdexcept>

using pakvue::TFormMain;

using namespace main_window_fixture;

namespace {

using sis_fixture::Package;

// A first package whose list and fields a failed open must keep or clear.
void openFirstPackage(MainWindow& window) {
    // The earlier package has one record and the name "Earlier". The failed-open rows compare
    // against both: one list item, and Edit4 showing "Earlier".
    Package earlier;
    earlier.name = u"Earlier";
    earlier.records = {sis_fixture::file(u"!:\\system\\earlier.txt", "earlier")};
    openFromTheButton(window, window.writePackage("earlier.sis", earlier));
}

}  // namespace

class OpenPackageTest : public QObject {
    Q_OBJECT

private slots:
    void theButtonOpensThePickedPackage() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        TFormMain& form = *window.form;
        // Edit8 and Memo1 are filled before the open, so the checks further down show that opening
        // empties them.
        form.Edit8->setText(QStringLiteral("101F6F88"));
        form.Memo1->setPlainText(QStringLiteral("old compiler output"));
        const auto package = window.writePackage("demo.sis", demoPackage());
        openFromTheButton(window, package);

        // Exactly one file dialog was asked for. Its filter is given as description and pattern
        // pairs separated by '|'.
        QCOMPARE(window.scripted.dialogs().size(), std::size_t(1));
        QCOMPARE(window.scripted.dialogs().front().filter, QStringLiteral("sis files|*.sis|All files|*.*"));
        // The first row shows a bare name while the other two show install paths.
        QCOMPARE(listTexts(form), QStringList({"notice.txt", "!:\\system\\apps\\Demo\\Demo.rsc",
                                               "!:\\system\\apps\\Demo\\Demo.app"}));
        QCOMPARE(form.FileList.size(), std::size_t(3));
        // The first FileList entry is compared whole, including its type DisplayText.
        QCOMPARE(form.FileList.item(0).entry, (pakvue::TFileEntry{0, pakvue::FileType::DisplayText, 2}));
        QCOMPARE(form.Edit4->text(), QStringLiteral("Demo"));
        QCOMPARE(form.Edit5->text(), QStringLiteral("0A1B2C3D"));
        QCOMPARE(form.Edit6->text(), QStringLiteral("1"));
        QCOMPARE(form.Edit7->text(), QStringLiteral("03"));
        QVERIFY(form.Edit8->text().isEmpty());
        QVERIFY(form.Memo1->toPlainText().isEmpty());
        // After a good open, the status bar shows the package's path.
        QCOMPARE(form.StatusBar1->panelText(), qPath(package));
        // The first item is selected at once, and the view shows its bytes.
        QCOMPARE(form.ListBox1->itemIndex(), 0);
        QCOMPARE(shownText(form.ViewBytes), std::string("Read me first"));
        // Each record gets a copy under the temporary folder, named by the last part of its
        // install path.
        QCOMPARE(contentOf(window.folder.tempFolder() / "Demo.rsc"), std::string("resource"));
        // A successful open shows no message box.
        QVERIFY(window.scripted.boxes().empty());
    }

    void cancellingTheDialogChangesNothing() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        // An empty path is the cancelled dialog: no list appears, and no temporary folder is even
        // created.
        openFromTheButton(window, {});
        QCOMPARE(window.form->ListBox1->count(), 0);
        QVERIFY(!std::filesystem::exists(window.folder.tempFolder()));
    }

    void aSecondPackageReplacesTheFirstOnesCopiesAndEntries() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        openFirstPackage(window);
        QVERIFY(std::filesystem::exists(window.folder.tempFolder() / "earlier.txt"));
        openFromTheButton(window, window.writePackage("demo.sis", demoPackage()));
        // The second open removes the first package's copies before writing its own.
        QVERIFY(!std::filesystem::exists(window.folder.tempFolder() / "earlier.txt"));
        QCOMPARE(window.form->FileList.size(), std::size_t(3));
        QCOMPARE(window.form->ListBox1->count(), 3);
    }

    void aFailedOpenIsReportedWithTheErrorBox_data() {
        QTest::addColumn<QString>("kind");
        // The placeholders <package> and <temporary folder> are replaced with real paths at the
        // comparison in the test function.
        QTest::addColumn<QString>("boxText");  // with the package path and the temporary folder named
        QTest::addColumn<bool>("listKept");
        QTest::addColumn<bool>("headerKept");
        // A package that cannot be read clears the list but keeps the header fields. Of the three
        // rows, only "blocked" keeps the first package's list.
        QTest::newRow("a package that cannot be read")
            << "missing" << "Cannot open file \"<package>\". No such file or directory" << false << true;
        QTest::newRow("a file of 63 bytes") << "short" << "Wrong format!" << false << true;
        QTest::newRow("a file named TEMP where the temporary folder belongs")
            << "blocked" << "Cannot create file \"<temporary folder>\". File exists" << true << true;
    }
    // A step that throws inside the button's handler (here the open dialog itself) ends that handler with
    // the error box; the window stays and the next open works.
    void aHandlerThatThrowsEndsWithTheErrorBoxAndTheWindowGoesOn() {
        QFETCH(int, failure);
        QFETCH(QString, boxText);
        // `failure` indexes this array: row 0 throws bad_alloc and expects "Out of memory"; row 1
        // throws runtime_error and expects its what() text.
        const std::exception_ptr thrown[] = {std::make_exception_ptr(std::bad_alloc()),
                                             std::make_exception_ptr(std::runtime_error("disk on fire"))};
        MainWindow window;
        QVERIFY(window.showAndActivate());
        // The next open dialog throws instead of answering, so the exception leaves from inside
        // the button's handler.
        window.scripted.failNextOpen(thrown[failure]);
        window.scripted.answerBox(QMessageBox::Ok);
        // The button is clicked directly rather than through openFromTheButton, because no open
        // answer is queued; the dialog throws instead.
        QTest::mouseClick(window.form->ToolButton1, Qt::LeftButton);

        QCOMPARE(window.scripted.boxTexts(), QStringList{boxText});
        QCOMPARE(window.scripted.boxes().front().title, QStringLiteral("Pakvue"));
        QVERIFY(window.scripted.boxes().front().icon == platform::ui::BoxIcon::Error);
        QVERIFY(window.form->isVisible());

        // A normal open afterwards must still list the three records.
        openFromTheButton(window, window.writePackage("demo.sis", demoPackage()));
        QCOMPARE(window.form->ListBox1->count(), 3);
        // Still exactly one box, so the good open added none.
        QCOMPARE(window.scripted.boxes().size(), std::size_t(1));
    }

    void aHandlerThatThrowsEndsWithTheErrorBoxAndTheWindowGoesOn_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("boxText");
        QTest::newRow("out of memory") << 0 << QStringLiteral("Out of memory");
        QTest::newRow("another exception") << 1 << QStringLiteral("disk on fire");
    }

    void aFailedOpenIsReportedWithTheErrorBox() {
        QFETCH(QString, kind);
        QFETCH(QString, boxText);
        QFETCH(bool, listKept);
        QFETCH(bool, headerKept);
        MainWindow window;
        QVERIFY(window.showAndActivate());
        openFirstPackage(window);
        // This path is never written, which is what the "missing" row needs.
        std::filesystem::path package = window.folder.path() / "packages" / "missing.sis";
        if (kind == "short") {
            auto bytes = demoPackage().build().bytes;
            // The built package is cut down to its first 63 bytes.
            bytes.resize(63);
            package = window.folder.writeFile("packages/short.sis", bytes);
        } else if (kind == "blocked") {
            package = window.writePackage("demo.sis", demoPackage());
            // The temporary folder is removed and a plain file named TEMP is written where it
            // belongs, so creating the folder fails.
            std::filesystem::remove_all(window.folder.tempFolder());
            window.folder.writeFile("TEMP", std::string("not a folder"));
        }
        // The answer is queued before the open, so the modal error box is dismissed and the test
        // goes on.
        window.scripted.answerBox(QMessageBox::Ok);
        openFromTheButton(window, package);

        // replace() changes boxText in place. Each row holds at most one of the two placeholders,
        // so the other call changes nothing.
        QCOMPARE(window.scripted.boxTexts(),
                 QStringList({boxText.replace("<package>", qPath(package))
                                  .replace("<temporary folder>", qPath(window.folder.tempFolder()))}));
        QCOMPARE(window.scripted.boxes().front().title, QStringLiteral("Pakvue"));
        // One item left means the earlier package's list was kept; zero means it was cleared.
        QCOMPARE(window.form->ListBox1->count(), listKept ? 1 : 0);
        QCOMPARE(window.form->FileList.size(), std::size_t(listKept ? 1 : 0));
        QCOMPARE(window.form->Edit4->text() == QStringLiteral("Earlier"), headerKept);
    }

    void aReaderReportShowsInTheStatusBarAndTheWalkKeepsWhatItListed() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        Package package = demoPackage();
        package.records.insert(package.records.begin() + 1, sis_fixture::file(std::u16string(129, u'x'), "too long"));
        openFromTheButton(window, window.writePackage("long.sis", package));
        // The reader's report goes to the status bar, with no box, and the open still lists what
        // it reached: only Demo.app, selected.
        QVERIFY(window.form->StatusBar1->panelText().startsWith(QStringLiteral("Error caption ")));
        QCOMPARE(listTexts(*window.form), QStringList({"!:\\system\\apps\\Demo\\Demo.app"}));
        QCOMPARE(window.form->ListBox1->itemIndex(), 0);
    }

    void aCopyThatCannotBeCreatedEndsTheOpenWithNothingSelected() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        // The clearing leaves folders in place: one stands where the second file's copy belongs.
        std::filesystem::create_directories(window.folder.tempFolder() / "Demo.rsc");
        const auto path = window.writePackage("demo.sis", demoPackage());
        window.scripted.answerBox(QMessageBox::Ok);
        openFromTheButton(window, path);
        QCOMPARE(window.scripted.boxes().size(), std::size_t(1));
        QVERIFY(window.scripted.boxes().front().text.startsWith(
            QStringLiteral("Cannot create file \"%1").arg(qPath(window.folder.tempFolder() / "Demo.rsc"))));
        // notice.txt is missing from the list, while the two install paths stay.
        QCOMPARE(listTexts(*window.form),
                 QStringList({"!:\\system\\apps\\Demo\\Demo.rsc", "!:\\system\\apps\\Demo\\Demo.app"}));
        QCOMPARE(window.form->FileList.size(), std::size_t(2));
        // The open ends with nothing selected (-1), so the view shows no file.
        QCOMPARE(window.form->ListBox1->itemIndex(), -1);
    }

    void aSecondWindowsOpenIsNoticedAndNothingForeignIsShownOrExtracted() {
        MainWindow window;
        // Without extended attributes the replacement cannot be detected, so the test is skipped
        // rather than failed.
        if (!pakvue::keepsMarks(window.folder.path()))
            QSKIP("this file system keeps no extended attributes, so a replaced folder goes unnoticed");
        QVERIFY(window.showAndActivate());
        Package mine;
        mine.records = {sis_fixture::file(u"!:\\a.txt", "mine a"), sis_fixture::file(u"!:\\b.txt", "mine b")};
        openFromTheButton(window, window.writePackage("mine.sis", mine));
        // A second main window opens foreign.sis, which holds only a.txt. Its open replaces the
        // copies that the first window made from mine.sis.
        TFormMain other;
        other.show();
        Package foreign;
        foreign.records = {sis_fixture::file(u"!:\\a.txt", "foreign")};
        // The answer is queued on the first window's scripted dialogs, and the click that uses it
        // is on the second window.
        window.scripted.answerOpen(qPath(window.writePackage("foreign.sis", foreign)));
        QTest::mouseClick(other.ToolButton1, Qt::LeftButton);

        window.scripted.answerBox(QMessageBox::Ok);
        window.form->ListBox1->setFocus();
        // Moving the selection to b.txt in the first window brings up the box. The view still
        // shows "mine b", not anything from foreign.sis.
        QTest::keyClick(window.form->ListBox1, Qt::Key_Down);
        const QString replaced = QStringLiteral(
            "The temporary copies of this package were replaced by another open, perhaps in another window. "
            "Open the package again.");
        QCOMPARE(window.scripted.boxTexts(), QStringList{replaced});
        QCOMPARE(shownText(window.form->ViewBytes), std::string("mine b"));

        const std::filesystem::path chosen = window.folder.path() / "chosen";
        std::filesystem::create_directories(chosen);
        window.scripted.answerFolder(qPath(chosen));
        window.scripted.answerBox(QMessageBox::Ok);
        // Extract to folder is refused with the same box, and the chosen folder stays empty.
        QTest::mouseClick(window.form->ToolButton4, Qt::LeftButton);
        QCOMPARE(window.scripted.boxTexts(), (QStringList{replaced, replaced}));
        QVERIFY(std::filesystem::is_empty(chosen));
    }
};

QTEST_MAIN(OpenPackageTest)
#include "open_package_test.moc"
