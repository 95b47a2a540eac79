// Dragging a listed file out: the drag function's offer and results, and the list's mouse press.

#include "pakvue/core/file_drop.h"
#include "support/core/sis_fixture.h"
#include "pakvue/window/fmain.h"
#include "platform/core/codepage.h"
#include "platform/qt/drag_drop.h"
#include "shown_bytes.h"
#include "support/program_folder.h"
#include "support/scripted_interaction.h"

#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <filesystem>
#include <fstream>

using pakvue::TFormMain;

using namespace platform::ole;
namespace fs = std::filesystem;

namespace {

// Answers every drag with a chosen action and keeps what was offered.
struct RecordingDrag {
    // Installs a drag runner in place of the real drag for as long as this object lives. Each call
    // counts the drag and records the offered formats, the URLs and the allowed actions. It then
    // returns the fixed answer, as though the user had dropped or cancelled.
    explicit RecordingDrag(Qt::DropAction answer) {
        setDragRunner([this, answer](std::unique_ptr<QMimeData> offer, Qt::DropActions allowedActions) {
            // Counted so a test can show that a press started exactly one drag, or none.
            ++drags;
            formats = offer->formats();
            urls = offer->urls();
            allowed = allowedActions;
            return answer;
        });
    }
    // The runner captures this, so it is removed here. A runner left installed after the object is
    // gone would write through a dangling pointer on the next drag.
    ~RecordingDrag() { setDragRunner(nullptr); }

    int drags = 0;
    QStringList formats;
    QList<QUrl> urls;
    Qt::DropActions allowed;
};

}  // namespace

// Before each private slot, init builds a fresh program folder, scripted dialogs and a shown main
// window, and cleanup tears them down. The slots that call DoDragDrop directly use only the drag
// runner and their own objects.
class DragOutTest : public QObject {
    Q_OBJECT

private slots:
    void dragFunctionMapsTheDropToItsResult_data();
    void dragFunctionMapsTheDropToItsResult();
    void dragFunctionOffersTheFileListAsLocalUrlsFoundWithoutCase();
    void dragFunctionRefusesMissingArguments();

    void init();
    void cleanup();
    void aLeftPressDragsTheItemsTemporaryCopyForCopyingOnly_data();
    void aLeftPressDragsTheItemsTemporaryCopyForCopyingOnly();
    void otherButtonsStartNoDragAndShowTheSelectedItem_data();
    void otherButtonsStartNoDragAndShowTheSelectedItem();
    void aPressWithNothingSelectedDoesNothing();
    void aPressOnAnEmptyListDoesNothing();

private:
    void openFixture();
    void pressOnItem(int row, Qt::MouseButton button);

    std::unique_ptr<test_support::TemporaryProgramFolder> folder_;
    std::unique_ptr<test_support::ScriptedInteraction> interaction_;
    std::unique_ptr<TFormMain> window_;
};

void DragOutTest::init() {
    // The ANSI code page is set before the window exists. One slot switches it to CP1251, so each
    // test starts again from UTF-8.
    platform::setAnsiCodePage("UTF-8");
    folder_ = std::make_unique<test_support::TemporaryProgramFolder>();
    interaction_ = std::make_unique<test_support::ScriptedInteraction>();
    window_ = std::make_unique<TFormMain>();
    window_->show();
    // Presses by position need the list laid out on screen, so a window that never shows fails
    // here instead of pressing at empty rectangles.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void DragOutTest::cleanup() {
    // Torn down in the reverse order of init, so the window is gone before the scripted answers
    // and the program folder it was built beside.
    window_.reset();
    interaction_.reset();
    folder_.reset();
}

// Lists, top to bottom, "!:\system\apps\demo\Demo.App" (holding "app") and "readme.txt" (holding "text").
void DragOutTest::openFixture() {
    sis_fixture::Package package;
    package.records = {sis_fixture::file(u"readme.txt", "text"),
                       sis_fixture::file(u"!:\\system\\apps\\demo\\Demo.App", "app")};
    const std::vector<std::uint8_t> bytes = package.build().bytes;
    const auto path = folder_->writeFile("in/demo.sis", std::string(bytes.begin(), bytes.end()));
    // The next open dialog returns this path, so clicking ToolButton1 opens the package without a
    // real file dialog.
    interaction_->answerOpen(QString::fromStdString(path.string()));
    QTest::mouseClick(window_->ToolButton1, Qt::LeftButton);
    // Two items show the package opened. After an open, item 0 (Demo.App) is selected and shown.
    QCOMPARE(window_->ListBox1->count(), 2);
}

void DragOutTest::pressOnItem(int row, Qt::MouseButton button) {
    // Events go to the viewport, which receives the list's mouse input. They land at the centre of
    // the row's rectangle, so the press hits that item.
    const QRect at = window_->ListBox1->visualItemRect(window_->ListBox1->item(row));
    QTest::mousePress(window_->ListBox1->viewport(), button, {}, at.center());
    QTest::mouseRelease(window_->ListBox1->viewport(), button, {}, at.center());
}

void DragOutTest::aLeftPressDragsTheItemsTemporaryCopyForCopyingOnly_data() {
    QTest::addColumn<int>("answer");
    // Whether the drop lands or is cancelled, the press offers the same data and shows no message
    // box.
    QTest::newRow("dropped") << int(Qt::CopyAction);
    QTest::newRow("cancelled with escape") << int(Qt::IgnoreAction);
}

void DragOutTest::aLeftPressDragsTheItemsTemporaryCopyForCopyingOnly() {
    QFETCH(int, answer);
    openFixture();
    RecordingDrag drag(static_cast<Qt::DropAction>(answer));
    // Row 1 is readme.txt, which is not selected before the press.
    pressOnItem(1, Qt::LeftButton);

    QCOMPARE(drag.drags, 1);
    // Only a URI list is offered. It names the item's temporary copy by its bare name in the
    // temporary folder, and copying is the only action allowed.
    QCOMPARE(drag.formats, QStringList{"text/uri-list"});
    const fs::path copy = folder_->tempFolder() / "readme.txt";
    QCOMPARE(drag.urls, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(copy.string()))});
    QCOMPARE(drag.allowed, Qt::DropActions(Qt::CopyAction));
    // The press also selects the row and shows its bytes, so the view holds readme.txt's content.
    QCOMPARE(window_->ListBox1->itemIndex(), 1);
    QCOMPARE(shownBytes(window_->ViewBytes), sis_fixture::textBytes("text"));
    QCOMPARE(interaction_->boxes().size(), std::size_t(0));
}

void DragOutTest::otherButtonsStartNoDragAndShowTheSelectedItem_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("right button") << int(Qt::RightButton);
    QTest::newRow("middle button") << int(Qt::MiddleButton);
}

void DragOutTest::otherButtonsStartNoDragAndShowTheSelectedItem() {
    QFETCH(int, button);
    openFixture();
    RecordingDrag drag(Qt::CopyAction);
    // Row 0 is Demo.App, selected by the open. Overwriting its temporary copy shows whether a
    // press reloads the selected item from disk.
    std::ofstream(folder_->tempFolder() / "Demo.App", std::ios::binary) << "changed";
    pressOnItem(1, static_cast<Qt::MouseButton>(button));

    QCOMPARE(drag.drags, 0);
    // A non-left press on row 1 leaves row 0 selected and shows it again, reading the changed
    // copy.
    QCOMPARE(window_->ListBox1->itemIndex(), 0);
    QCOMPARE(shownBytes(window_->ViewBytes), sis_fixture::textBytes("changed"));
}

void DragOutTest::aPressWithNothingSelectedDoesNothing() {
    openFixture();
    RecordingDrag drag(Qt::CopyAction);
    // With nothing selected, a right press on row 0 must neither drag nor select and reload that
    // row.
    window_->ListBox1->setItemIndex(-1);
    std::ofstream(folder_->tempFolder() / "Demo.App", std::ios::binary) << "changed";
    pressOnItem(0, Qt::RightButton);

    QCOMPARE(drag.drags, 0);
    // Not opened again: the view still has the three bytes the copy held when it was shown.
    QCOMPARE(window_->ViewBytes.size(), std::uint64_t(3));
}

void DragOutTest::aPressOnAnEmptyListDoesNothing() {
    RecordingDrag drag(Qt::CopyAction);
    // No package has been opened, so the list is empty and this point hits no item.
    QTest::mousePress(window_->ListBox1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(window_->ListBox1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(drag.drags, 0);
    QCOMPARE(interaction_->boxes().size(), std::size_t(0));
}

void DragOutTest::dragFunctionMapsTheDropToItsResult_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<uint>("effect");
    // DoDragDrop turns the runner's answer into a result and an effect: a copy becomes
    // DRAGDROP_S_DROP with DROPEFFECT_COPY.
    QTest::newRow("a drop that copies reports the drop and the copy effect")
        << int(Qt::CopyAction) << DRAGDROP_S_DROP << uint(DROPEFFECT_COPY);
    // An ignored drop, from Escape or a refusing target, becomes DRAGDROP_S_CANCEL with
    // DROPEFFECT_NONE.
    QTest::newRow("a cancelled or refused drop reports the cancel and no effect")
        << int(Qt::IgnoreAction) << DRAGDROP_S_CANCEL << uint(DROPEFFECT_NONE);
}

void DragOutTest::dragFunctionMapsTheDropToItsResult() {
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(uint, effect);
    RecordingDrag drag(static_cast<Qt::DropAction>(answer));
    // adopt takes over the reference from new, so the object should end with one reference once
    // DoDragDrop releases all it took.
    auto data = InterfacePtr<pakvue::THDropDataObject>::adopt(new pakvue::THDropDataObject({0, 0}, true));
    auto source = InterfacePtr<pakvue::TFileDropSource>::adopt(new pakvue::TFileDropSource);
    // Preset to a value neither row expects, so the check shows that DoDragDrop wrote the effect.
    std::uint32_t reported = 99;
    QCOMPARE(DoDragDrop(data.get(), source.get(), DROPEFFECT_COPY, &reported), result);
    QCOMPARE(reported, std::uint32_t(effect));
    QCOMPARE(drag.drags, 1);
    QCOMPARE(drag.allowed, Qt::DropActions(Qt::CopyAction));
    // Back to one reference each: every reference taken during the drag was released.
    QCOMPARE(data->RefCount(), 1u);
    QCOMPARE(source->RefCount(), 1u);
}

void DragOutTest::dragFunctionOffersTheFileListAsLocalUrlsFoundWithoutCase() {
    QTemporaryDir root;
    const std::filesystem::path folder = root.path().toStdString();
    // The folder and file are created in upper and mixed case, unlike the paths added below.
    std::filesystem::create_directories(folder / "TEMP");
    std::ofstream(folder / "TEMP" / "Readme.TXT") << "x";
    // The drag runs under CP1251. UTF-8 is restored before the checks, so a failing comparison
    // cannot leave CP1251 set.
    platform::setAnsiCodePage("CP1251");

    RecordingDrag drag(Qt::CopyAction);
    auto data = InterfacePtr<pakvue::THDropDataObject>::adopt(new pakvue::THDropDataObject({0, 0}, true));
    // A backslash path whose letter case differs from the disk.
    data->Add(folder.string() + "\\Temp\\readme.txt");
    data->Add(folder.string() + "\\Temp\\\xD0\xBD\xD0\xBE\xD0\xB2.txt");  // not there yet: named as given
    auto source = InterfacePtr<pakvue::TFileDropSource>::adopt(new pakvue::TFileDropSource);
    std::uint32_t effect = 0;
    DoDragDrop(data.get(), source.get(), DROPEFFECT_COPY | DROPEFFECT_LINK, &effect);
    platform::setAnsiCodePage("UTF-8");

    QCOMPARE(drag.formats, QStringList{"text/uri-list"});
    // The existing file is offered with its on-disk spelling, TEMP/Readme.TXT. The missing one
    // keeps its given name, inside the folder found on disk, with forward slashes.
    const QList<QUrl> expected = {
        QUrl::fromLocalFile(QString::fromStdString((folder / "TEMP" / "Readme.TXT").string())),
        QUrl::fromLocalFile(QString::fromStdString((folder / "TEMP").string()) + QString::fromUtf8("/нов.txt"))};
    QCOMPARE(drag.urls, expected);
    // DROPEFFECT_COPY | DROPEFFECT_LINK maps to both Qt actions.
    QCOMPARE(drag.allowed, Qt::CopyAction | Qt::LinkAction);
}

void DragOutTest::dragFunctionRefusesMissingArguments() {
    RecordingDrag drag(Qt::CopyAction);
    auto data = InterfacePtr<pakvue::THDropDataObject>::adopt(new pakvue::THDropDataObject({0, 0}, true));
    auto source = InterfacePtr<pakvue::TFileDropSource>::adopt(new pakvue::TFileDropSource);
    std::uint32_t effect = 0;
    // Each missing argument is refused with E_INVALIDARG, and none of these calls starts a drag.
    QCOMPARE(DoDragDrop(nullptr, source.get(), DROPEFFECT_COPY, &effect), E_INVALIDARG);
    QCOMPARE(DoDragDrop(data.get(), nullptr, DROPEFFECT_COPY, &effect), E_INVALIDARG);
    QCOMPARE(DoDragDrop(data.get(), source.get(), DROPEFFECT_COPY, nullptr), E_INVALIDARG);
    QCOMPARE(drag.drags, 0);
}

// Runs every private slot, with init before each one and cleanup after.
QTEST_MAIN(DragOutTest)
#include "drag_out_test.moc"
