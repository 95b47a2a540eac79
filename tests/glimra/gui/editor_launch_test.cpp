// Clicks on the picture boxes and the popup's items, checked by what a recording editor installed as
// the editor command received: the file each position picks, what each button does with it (start the
// editor, remember the file for the popup, both, or neither), and what the popup's items start.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/tab_page.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"
#include "platform/qt/paint_box.h"
#include "support/program_folder.h"
#include "support/core/recording_editor.h"
#include "support/scripted_interaction.h"
#include "glimra_window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using glimra::TabPage;
using glimra::TForm1;
using platform::ui::PaintBox;
using test_support::Launch;
// Short names keep the rows of kClicks readable.
constexpr Qt::MouseButton kLeft = Qt::LeftButton;
constexpr Qt::MouseButton kMiddle = Qt::MiddleButton;
constexpr Qt::MouseButton kRight = Qt::RightButton;

// What SelectedFile holds after the click: the path it had before, nothing, or the named picture.
const std::string kUnchanged = "(unchanged)";
// init makes SelectedFile this picture before every click, so kUnchanged rows expect to find it
// still there.
const std::string kPrevious = "previous.bmp";

// One click case. The box and its page are pointers to members and are resolved on the form at
// test time. x and y give the click point within the box, and scheme is the digit current during
// the click. selected is kUnchanged, empty meaning no file, or a picture path.
struct ClickRow {
    const char* name;
    PaintBox* TForm1::*box;
    TabPage* TForm1::*page;  // null: the box is on the window itself
    Qt::MouseButton button;
    int x;
    int y;
    char scheme;
    std::string missing;   // a picture removed before the click
    std::string launched;  // the picture the editor is started on; empty: no start
    std::string selected;
};

// The rows pin each boundary. On the preview, y 11 is the strip copy, y 12 to 68 the desktop top
// and y 69 on the background. Signal x 31 and 32 fall on either side of icon 0 and 1. Folder n
// maps to Menu file 4n, or 4n + 2 for the large folders, so small x 251 is folder 5, which is
// Menu\020. Icons-page boxes remember on a left click as well; picture-page boxes do not.
const ClickRow kClicks[] = {
    {"preview y 11 starts the status strip copy",
     &TForm1::PreviewBox, nullptr, kLeft, 50, 11, '1', "", "Temp1.bmp", kUnchanged},
    {"preview y 12 starts the desktop top",
     &TForm1::PreviewBox, nullptr, kLeft, 50, 12, '1', "", "Top1.bmp", kUnchanged},
    {"preview y 68 starts the desktop top",
     &TForm1::PreviewBox, nullptr, kLeft, 50, 68, '1', "", "Top1.bmp", kUnchanged},
    {"preview y 69 starts the background",
     &TForm1::PreviewBox, nullptr, kLeft, 50, 69, '1', "", "Back.bmp", kUnchanged},
    {"preview soft-key bar starts the background",
     &TForm1::PreviewBox, nullptr, kMiddle, 50, 210, '1', "", "Back.bmp", kUnchanged},
    {"preview follows the scheme digit",
     &TForm1::PreviewBox, nullptr, kLeft, 50, 0, '3', "", "Temp3.bmp", kUnchanged},
    {"preview left on a missing background starts nothing",
     &TForm1::PreviewBox, nullptr, kLeft, 50, 100, '1', "Back.bmp", "", kUnchanged},
    {"preview right remembers",
     &TForm1::PreviewBox, nullptr, kRight, 50, 30, '1', "", "", "Top1.bmp"},
    {"preview right on a missing background forgets",
     &TForm1::PreviewBox, nullptr, kRight, 50, 100, '1', "Back.bmp", "", ""},
    {"status strip left starts its copy",
     &TForm1::StatusStripBox, &TForm1::PicturesPage, kLeft, 3, 3, '2', "", "Temp2.bmp", kUnchanged},
    {"status strip left on a missing copy remembers",
     &TForm1::StatusStripBox, &TForm1::PicturesPage, kLeft, 3, 3, '1', "Temp1.bmp", "", "Temp1.bmp"},
    {"status strip right remembers",
     &TForm1::StatusStripBox, &TForm1::PicturesPage, kRight, 3, 3, '1', "", "", "Temp1.bmp"},
    {"a side button on the status strip does nothing",
     &TForm1::StatusStripBox, &TForm1::PicturesPage, Qt::XButton1, 3, 3, '1', "", "", kUnchanged},
    {"splash top left starts it without remembering",
     &TForm1::SplashTopBox, &TForm1::PicturesPage, kLeft, 3, 3, '1', "", "SplashTop.bmp", kUnchanged},
    {"splash top right remembers",
     &TForm1::SplashTopBox, &TForm1::PicturesPage, kRight, 3, 3, '1', "", "", "SplashTop.bmp"},
    {"signal x 31 is icon 0",
     &TForm1::SignalStripBox, &TForm1::PicturesPage, kLeft, 31, 3, '1', "", "Signal\\000.bmp", kUnchanged},
    {"signal x 32 is icon 1",
     &TForm1::SignalStripBox, &TForm1::PicturesPage, kLeft, 32, 3, '1', "", "Signal\\001.bmp", kUnchanged},
    {"signal x 191 is icon 5",
     &TForm1::SignalStripBox, &TForm1::PicturesPage, kMiddle, 191, 3, '1', "", "Signal\\005.bmp", kUnchanged},
    {"signal right remembers icon 3",
     &TForm1::SignalStripBox, &TForm1::PicturesPage, kRight, 100, 3, '1', "", "", "Signal\\003.bmp"},
    {"no-signal mask left",
     &TForm1::NoSignalMaskBox, &TForm1::PicturesPage, kLeft, 3, 3, '1', "", "Signal\\006.bmp", kUnchanged},
    {"battery left",
     &TForm1::BatteryBox, &TForm1::PicturesPage, kLeft, 3, 3, '1', "", "Avkon\\445.bmp", kUnchanged},
    {"battery missing still starts the editor on it",
     &TForm1::BatteryBox, &TForm1::PicturesPage, kLeft, 3, 3, '1', "Avkon\\445.bmp", "Avkon\\445.bmp", kUnchanged},
    {"small folders x 41 is folder 0",
     &TForm1::SmallFoldersBox, &TForm1::IconsPage, kLeft, 41, 3, '1', "", "Menu\\000.bmp", "Menu\\000.bmp"},
    {"small folders x 42 is folder 1",
     &TForm1::SmallFoldersBox, &TForm1::IconsPage, kLeft, 42, 3, '1', "", "Menu\\004.bmp", "Menu\\004.bmp"},
    {"small folders x 251 is folder 5",
     &TForm1::SmallFoldersBox, &TForm1::IconsPage, kLeft, 251, 3, '1', "", "Menu\\020.bmp", "Menu\\020.bmp"},
    {"small folders right remembers",
     &TForm1::SmallFoldersBox, &TForm1::IconsPage, kRight, 90, 3, '1', "", "", "Menu\\008.bmp"},
    {"large folders x 43 is folder 0",
     &TForm1::LargeFoldersBox, &TForm1::IconsPage, kLeft, 43, 3, '1', "", "Menu\\002.bmp", "Menu\\002.bmp"},
    {"large folders x 44 is folder 1",
     &TForm1::LargeFoldersBox, &TForm1::IconsPage, kLeft, 44, 3, '1', "", "Menu\\006.bmp", "Menu\\006.bmp"},
    {"large folders x 263 is folder 5",
     &TForm1::LargeFoldersBox, &TForm1::IconsPage, kMiddle, 263, 3, '1', "", "Menu\\022.bmp", "Menu\\022.bmp"},
    {"std icon 138 starts and remembers",
     &TForm1::StdIcon138Box, &TForm1::IconsPage, kLeft, 3, 3, '1', "", "Avkon\\138.bmp", "Avkon\\138.bmp"},
    {"std icon 136 starts and remembers",
     &TForm1::StdIcon136Box, &TForm1::IconsPage, kMiddle, 3, 3, '1', "", "Avkon\\136.bmp", "Avkon\\136.bmp"},
    {"std icon 202 starts and remembers",
     &TForm1::StdIcon202Box, &TForm1::IconsPage, kLeft, 3, 3, '1', "", "Avkon\\202.bmp", "Avkon\\202.bmp"},
    {"std icon 202 right remembers",
     &TForm1::StdIcon202Box, &TForm1::IconsPage, kRight, 3, 3, '1', "", "", "Avkon\\202.bmp"},
};

// Quotes the path for use as an editor command, since the editors' folders contain blanks and, in
// one case, quote characters.
QString quoted(const fs::path& path) { return QString::fromStdString(platform::quoteArgument(path.string())); }

}  // namespace

class EditorLaunchTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once. One window serves every test, and folder_ already exists as a member when it
    // opens. Both recording editors sit under folder names with blanks, and the second name also
    // has quotes.
    void initTestCase() {
        form_ = glimra_window_fixture::openWindow(window_);
        editor_ = test_support::installRecordingEditor(folder_.path() / "Picture Editor" / "paint it");
        otherEditor_ = test_support::installRecordingEditor(folder_.path() / "Other \"Editor\"" / "touch up");
    }

    // Only the window is freed here; folder_ goes with the test object afterwards.
    void cleanupTestCase() { window_.reset(); }

    // The window is shared, so every test starts from the same editor, selection, scheme and edit
    // mark. Every file any row names is rewritten, so a row that deleted one leaves the next row
    // unaffected.
    void init() {
        form_->CurrentEditor = quoted(editor_);
        form_->SelectedFile = picture(kPrevious);
        form_->SchemeDigit = '1';
        form_->StripEdited = 0;
        for (const ClickRow& row : kClicks) {
            for (const std::string& name : {row.launched, row.selected, row.missing}) {
                if (name.empty() || name == kUnchanged) continue;
                fs::create_directories(picture(name).parent_path());
                std::ofstream(picture(name), std::ios::binary) << "picture";
            }
        }
        // Clears launches recorded by the previous test, so each test sees only its own.
        test_support::forgetLaunches(editor_);
        test_support::forgetLaunches(otherEditor_);
    }

    // Closes the popup in case the test left it open, so the next test begins with it closed.
    void cleanup() { form_->EditorPopup->hide(); }

    void aClickStartsAndRemembersByTheBoxesMaps_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(std::size(kClicks)); ++row) QTest::newRow(kClicks[row].name) << row;
    }

    void aClickStartsAndRemembersByTheBoxesMaps() {
        QFETCH(int, row);
        const ClickRow& click = kClicks[row];
        // Preview rows have no page; their box is on the window itself.
        if (click.page) form_->MainTabControl->setCurrentWidget(form_->*click.page);
        form_->SchemeDigit = click.scheme;
        if (!click.missing.empty()) fs::remove(picture(click.missing));

        QTest::mouseClick(form_->*click.box, click.button, {}, QPoint(click.x, click.y));

        // Waits until no child process remains, so the editor's record is complete before it is
        // read.
        QTRY_VERIFY(test_support::childProcessStates().empty());
        // Either no launch, or one launch whose only argument is the chosen picture's full path.
        const std::vector<Launch> expected =
            click.launched.empty() ? std::vector<Launch>{} : std::vector<Launch>{{picture(click.launched).string()}};
        QCOMPARE(test_support::recordedLaunches(editor_), expected);
        const fs::path selected = click.selected == kUnchanged ? picture(kPrevious)
                                  : click.selected.empty()     ? fs::path()
                                                               : picture(click.selected);
        QCOMPARE(form_->SelectedFile.string(), selected.string());
        // Every status-strip click marks the strip as edited except the side-button one, which
        // does nothing; all other boxes leave the 0 that init set.
        const bool stripClicked = click.box == &TForm1::StatusStripBox && click.button != Qt::XButton1;
        QCOMPARE(form_->StripEdited, static_cast<unsigned char>(stripClicked ? 1 : 0));
    }

    void popupItemTwoStartsTheTextTypedIntoItsBoxNotYetSaved() {
        // The editor box is typed into on the settings page, and the page is left without saving,
        // so the popup must use the text as typed.
        form_->MainTabControl->setCurrentWidget(form_->SettingsPage);
        form_->Editor2Edit->clear();
        QTest::keyClicks(form_->Editor2Edit, quoted(otherEditor_) + " -x");
        form_->MainTabControl->setCurrentWidget(form_->PicturesPage);

        // Index 1 is the popup's second item. The expected launch passes "-x" first, then the
        // splash picture the right click remembered.
        rightClickThenChoose(form_->SplashTopBox, 1);

        QTRY_VERIFY(test_support::childProcessStates().empty());
        QCOMPARE(test_support::recordedLaunches(otherEditor_),
                 (std::vector<Launch>{{"-x", picture("SplashTop.bmp").string()}}));
        QVERIFY(test_support::recordedLaunches(editor_).empty());  // not the default editor
    }

    // A right click on the missing background clears SelectedFile, as the "forgets" row shows. The
    // first item then starts the other editor with one empty argument.
    void aPopupItemAfterTheMissingBackgroundStartsTheEditorOnAnEmptyArgument() {
        form_->Editor1Edit->setText(quoted(otherEditor_));
        fs::remove(picture("Back.bmp"));

        rightClickThenChoose(form_->PreviewBox, 0, QPoint(50, 120));

        QTRY_VERIFY(test_support::childProcessStates().empty());
        QCOMPARE(test_support::recordedLaunches(otherEditor_), (std::vector<Launch>{{""}}));
    }

    void aMissingEditorReportsNothingAndLeavesNothingRunning() {
        // Any message box shown during this test fails it; both the failed left click and the
        // failed popup item must stay silent.
        test_support::ScriptedInteraction interaction;  // any box would fail the test
        form_->CurrentEditor = QStringLiteral("\"/no/such folder/editor\"");
        form_->Editor3Edit->setText(QStringLiteral("no-such-editor.exe --open"));
        QTest::mouseClick(form_->PreviewBox, Qt::LeftButton, {}, QPoint(50, 30));
        // Item index 2 starts editor 3, whose command names a program that does not exist.
        rightClickThenChoose(form_->PreviewBox, 2);
        QVERIFY(test_support::childProcessStates().empty());
        QVERIFY(interaction.boxes().empty());
    }

    // "..." stores the chosen path as it is, blanks unquoted; the launch still finds the program.
    void anEditorInAFolderWithABlankChosenThroughBrowseStartsOnAPreviewClick() {
        // A third editor in a folder with a blank. answerOpen supplies the path the file dialog
        // returns, and Editor1Edit must keep it exactly, unquoted.
        const fs::path editor = test_support::installRecordingEditor(folder_.path() / "My Editor" / "paint");
        test_support::forgetLaunches(editor);
        test_support::ScriptedInteraction interaction;
        interaction.answerOpen(QString::fromStdString(editor.string()));
        form_->MainTabControl->setCurrentWidget(form_->SettingsPage);
        QTest::mouseClick(form_->BrowseEditor1Button, Qt::LeftButton);
        QCOMPARE(form_->Editor1Edit->text(), QString::fromStdString(editor.string()));
        // The preview click below is expected to start this editor, so choosing editor 1 as
        // default must make its unquoted path the command.
        QTest::mouseClick(form_->DefaultEditor1Radio, Qt::LeftButton);

        // y 100 lies in the background area, so the launch must be on Back.bmp.
        QTest::mouseClick(form_->PreviewBox, Qt::LeftButton, {}, QPoint(50, 100));

        QTRY_VERIFY(test_support::childProcessStates().empty());
        QCOMPARE(test_support::recordedLaunches(editor), (std::vector<Launch>{{picture("Back.bmp").string()}}));
    }

private:
    // The work-folder path of a picture, named as the table names it.
    fs::path picture(const std::string& relativeText) const { return form_->Work.file(relativeText); }

    // A right click on the box, then a click on the popup's item as it opens there.
    void rightClickThenChoose(PaintBox* box, int item, QPoint at = QPoint(3, 3)) {
        // A right click opens the popup at the click point; the item is then clicked at the centre
        // of its own geometry.
        QTest::mouseClick(box, Qt::RightButton, {}, at);
        QTRY_VERIFY(form_->EditorPopup->isVisible());
        QAction* action = form_->EditorPopupItems[item];
        QTest::mouseClick(form_->EditorPopup, Qt::LeftButton, {}, form_->EditorPopup->actionGeometry(action).center());
        // Waiting until the popup closes means the chosen item has run before the caller checks
        // launches.
        QTRY_VERIFY(!form_->EditorPopup->isVisible());
    }

    // A plain member, so it exists before initTestCase opens the window and outlives it.
    test_support::TemporaryProgramFolder folder_;  // the settings and WINDIR of the test's own
    TForm1* form_ = nullptr;
    std::unique_ptr<glimra::GlimraWindow> window_;
    // The recording editor that CurrentEditor names in every test; its launches are cleared in
    // init.
    fs::path editor_;
    fs::path otherEditor_;
};

QTEST_MAIN(EditorLaunchTest)
#include "editor_launch_test.moc"
