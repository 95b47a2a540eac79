// The list editing on the real window: Add, Edit, Delete, Move up and Move down, clicked as a user
// would. After every operation the list box and FileList are in step (entry k with item k), and the
// temporary copies are what the operation leaves.

#include "edit_window_fixture.h"

#include <QComboBox>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

using pakvue::TFormAdd;

using namespace edit_fixture;

using Copies = QStringList;
using NameDialogUser = std::function<void(TFormAdd&)>;
// Registered so a whole name-dialog action can be a data-table column and be fetched with QFETCH.
Q_DECLARE_METATYPE(NameDialogUser)

namespace {

// The dialog opens with the item's text selected, so the typed text replaces it before Return
// confirms.
NameDialogUser typing(const QString& text) {
    return [text](TFormAdd& dialog) {
        QTest::keyClicks(dialog.Edit1, text);
        QTest::keyClick(dialog.Edit1, Qt::Key_Return);
    };
}

NameDialogUser pressing(Qt::Key key) {
    // A single key on the name field: Escape cancels, and Return confirms the unchanged text.
    return [key](TFormAdd& dialog) { QTest::keyClick(dialog.Edit1, key); };
}

// The two items most tests start from: item 0 selected, as every open leaves it.
std::vector<sis_fixture::Record> oneAndTwo() {
    // Marks 1 and 2 become the entries' details, which tell the entries apart in a listing.
    return {item(u"!:\\sys\\one.txt", "first", 1), item(u"!:\\sys\\two.txt", "second", 2)};
}

// The listing and temporary copies that opening oneAndTwo gives. Each copy is named by its item's
// bare name and holds that item's content.
const Listing kOneAndTwo = {{"!:\\sys\\one.txt", 1}, {"!:\\sys\\two.txt", 2}};
const Copies kOneAndTwoCopies = {"one.txt: first", "two.txt: second"};

}  // namespace

// init gives each slot a new EditWindow, so every test has its own program folder, dialogs and
// windows.
class EditingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ui = std::make_unique<EditWindow>(); }
    void cleanup() { ui.reset(); }

    void addAppendsThePickedFile_data() {
        QTest::addColumn<bool>("openFirst");
        QTest::addColumn<bool>("pickedExists");
        QTest::addColumn<QString>("pickedName");
        QTest::addColumn<Listing>("expected");
        QTest::addColumn<Copies>("copies");
        // Without an open there is no temporary folder, so the added file is listed but not
        // copied.
        QTest::newRow("add before any open lists the file though the temporary folder is missing")
            << false << true << "new.txt" << Listing{{"new.txt", 0}} << Copies{};
        // A missing file is listed under its bare name and gets no copy.
        QTest::newRow("add of a file that does not exist lists its bare name")
            << true << false << "ghost.txt" << Listing{kOneAndTwo[0], kOneAndTwo[1], {"ghost.txt", 0}}
            << kOneAndTwoCopies;
        QTest::newRow("add of a new bare name copies the file into the temporary folder")
            << true << true << "new.txt" << Listing{kOneAndTwo[0], kOneAndTwo[1], {"new.txt", 0}}
            << Copies{"new.txt: picked", "one.txt: first", "two.txt: second"};
        // two.txt is already taken by the listed item's copy, so the new file is copied as
        // two~2.txt.
        QTest::newRow("add of a listed bare name gets a copy of its own")
            << true << true << "two.txt" << Listing{kOneAndTwo[0], kOneAndTwo[1], {"two.txt", 0}}
            << Copies{"one.txt: first", "two.txt: second", "two~2.txt: picked"};
    }

    void addAppendsThePickedFile() {
        QFETCH(bool, openFirst);
        QFETCH(bool, pickedExists);
        QFETCH(QString, pickedName);
        QFETCH(Listing, expected);
        QFETCH(Copies, copies);
        if (openFirst) ui->openList(oneAndTwo());
        // Picked from outside the temporary folder, so any new file there came from the add.
        const std::string picked = "elsewhere/" + pickedName.toStdString();
        if (pickedExists) ui->folder.writeFile(picked, std::string("picked"));
        // Add must leave the selection as it was, including when nothing was opened.
        const int selectedBefore = ui->window.ListBox1->itemIndex();
        ui->dialogs.answerOpen(ui->pathOf(picked));

        ui->click(ui->window.ToolButton7);

        QCOMPARE(ui->listing(), expected);
        QCOMPARE(ui->temporaryCopies(), copies);
        QCOMPARE(ui->window.ListBox1->itemIndex(), selectedBefore);
        // The added item has an empty entry, which is why its details show as 0 in the expected
        // listings.
        QCOMPARE(ui->window.FileList.items().back().entry, pakvue::TFileEntry{});
        // The open dialog for Add is given no filter.
        QVERIFY(ui->dialogs.dialogs().at(0).filter.isEmpty());
        QVERIFY(ui->dialogs.boxes().empty());
    }

    void addLeavesTheShownFileShown() {
        ui->openList(oneAndTwo());
        ui->clickItem(1);
        const QString shownType = ui->window.Edit3->text();
        ui->folder.writeFile("elsewhere/new.txt", std::string("picked"));
        ui->dialogs.answerOpen(ui->pathOf("elsewhere/new.txt"));
        ui->click(ui->window.ToolButton7);
        QCOMPARE(ui->window.ListBox1->itemIndex(), 1);
        QCOMPARE(ui->window.Edit3->text(), shownType);
        QCOMPARE(shownBytes(ui->window.ViewBytes), (platform::Bytes{'s', 'e', 'c', 'o', 'n', 'd'}));
    }

    void addCancelledChangesNothing() {
        ui->openList(oneAndTwo());
        // An empty answer stands for a cancelled open dialog.
        ui->dialogs.answerOpen({});
        ui->click(ui->window.ToolButton7);
        QCOMPARE(ui->listing(), kOneAndTwo);
        QCOMPARE(ui->temporaryCopies(), kOneAndTwoCopies);
    }

    void editChangesTheSelectedItem_data() {
        QTest::addColumn<NameDialogUser>("user");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<Copies>("copies");
        // Escape, the close box, an emptied text and an unchanged text all leave the item and its
        // copy as they were.
        QTest::newRow("edit cancelled by Escape changes nothing")
            << pressing(Qt::Key_Escape) << "!:\\sys\\one.txt" << kOneAndTwoCopies;
        QTest::newRow("edit closed by the close box changes nothing")
            << NameDialogUser([](TFormAdd& dialog) { dialog.close(); }) << "!:\\sys\\one.txt" << kOneAndTwoCopies;
        QTest::newRow("edit emptied changes nothing")
            << NameDialogUser([](TFormAdd& dialog) {
                   QTest::keyClick(dialog.Edit1, Qt::Key_Delete);
                   QTest::keyClick(dialog.Edit1, Qt::Key_Return);
               })
            << "!:\\sys\\one.txt" << kOneAndTwoCopies;
        QTest::newRow("edit confirmed unchanged changes nothing")
            << pressing(Qt::Key_Return) << "!:\\sys\\one.txt" << kOneAndTwoCopies;
        // The OK button confirms just as Return does.
        QTest::newRow("edit confirmed with the OK button takes the text")
            << NameDialogUser([](TFormAdd& dialog) {
                   QTest::keyClicks(dialog.Edit1, "c:\\other\\one.txt");
                   QTest::mouseClick(dialog.Button1, Qt::LeftButton);
               })
            << "c:\\other\\one.txt" << kOneAndTwoCopies;
        // Only the part after the last backslash names the copy, so changing the folder leaves
        // one.txt as it is.
        QTest::newRow("edit of the folder only keeps the copy's name")
            << typing("c:\\system\\apps\\one.txt") << "c:\\system\\apps\\one.txt" << kOneAndTwoCopies;
        // A new bare name renames the copy and keeps its content.
        QTest::newRow("edit of the file name renames the copy")
            << typing("!:\\sys\\uno.txt") << "!:\\sys\\uno.txt" << Copies{"two.txt: second", "uno.txt: first"};
        QTest::newRow("edit of the letter case alone renames the copy")
            << typing("!:\\sys\\ONE.txt") << "!:\\sys\\ONE.txt" << Copies{"ONE.txt: first", "two.txt: second"};
        // two.txt is already taken by the other item's copy, so the text changes but no copy is
        // renamed or overwritten.
        QTest::newRow("edit to another item's bare name keeps both copies as they were")
            << typing("c:\\x\\two.txt") << "c:\\x\\two.txt" << kOneAndTwoCopies;
        // A text ending in a backslash has an empty bare name, so the copy keeps its name.
        QTest::newRow("edit to a text ending in a backslash keeps the copy")
            << typing("!:\\sys\\") << "!:\\sys\\" << kOneAndTwoCopies;
        // This bare name holds slashes. The copy stays put, and no moved.txt appears in the
        // program folder.
        QTest::newRow("edit to a bare name holding a slash moves no copy out of the folder")
            << typing("!:\\sys\\../../moved.txt") << "!:\\sys\\../../moved.txt" << kOneAndTwoCopies;
        // With no backslash the whole text is the bare name, the same as the copy's, so nothing is
        // renamed.
        QTest::newRow("edit to a bare name without a folder makes a file without a destination")
            << typing("one.txt") << "one.txt" << kOneAndTwoCopies;
    }

    void editChangesTheSelectedItem() {
        QFETCH(NameDialogUser, user);
        QFETCH(QString, firstText);
        QFETCH(Copies, copies);
        ui->openList(oneAndTwo());
        // Edit3 shows item 0's details, and editing the text must not change them.
        const QString shownDetails = ui->window.Edit3->text();

        ui->edit(user);

        // Item 0 takes the expected text but keeps mark 1, so only its text changed, not its
        // entry.
        QCOMPARE(ui->listing(), (Listing{{firstText, 1}, kOneAndTwo[1]}));
        QCOMPARE(ui->temporaryCopies(), copies);
        QCOMPARE(ui->window.ListBox1->itemIndex(), 0);
        QCOMPARE(ui->window.Edit3->text(), shownDetails);
        QVERIFY(!fs::exists(ui->folder.path() / "moved.txt"));
        QVERIFY(ui->dialogs.boxes().empty());
    }

    void editShowsTheItemsTextInTheDialog() {
        ui->openList(oneAndTwo());
        ui->clickItem(1);
        QString offered;
        ui->edit([&offered](TFormAdd& dialog) {
            // Read when the dialog is up and the field has focus, to show that the item's whole
            // text is offered selected.
            offered = dialog.Edit1->selectedText();
            QTest::keyClick(dialog.Edit1, Qt::Key_Escape);
        });
        QCOMPARE(offered, QString("!:\\sys\\two.txt"));
    }

    void editWithoutASelectionShowsNoDialog() {
        ui->openList(oneAndTwo());
        // With no selection, Edit opens no dialog and changes nothing.
        ui->window.ListBox1->setItemIndex(-1);
        ui->click(ui->window.ToolButton8);
        QVERIFY(!ui->nameDialog.isVisible());
        QCOMPARE(ui->listing(), kOneAndTwo);
        // The second case empties the list itself: FileList is cleared and the list box redrawn
        // from it.
        ui->window.FileList.clear();
        ui->window.showList();
        ui->click(ui->window.ToolButton8);
        QVERIFY(!ui->nameDialog.isVisible());
    }

    void deleteOfTheLastItemLeavesTheViewsAsTheyWere() {
        ui->openList({item(u"!:\\sys\\only.txt", "only", 7)});
        const QString shownDetails = ui->window.Edit3->text();
        const int shownType = ui->window.ComboBox2->currentIndex();
        // Deleting the only item empties the list and removes its copy. Edit3, ComboBox2 and the
        // byte view keep showing the deleted item.
        ui->click(ui->window.ToolButton9);
        QCOMPARE(ui->listing(), Listing{});
        QCOMPARE(ui->temporaryCopies(), Copies{});
        QCOMPARE(ui->window.Edit3->text(), shownDetails);
        QCOMPARE(ui->window.ComboBox2->currentIndex(), shownType);
        QCOMPARE(shownBytes(ui->window.ViewBytes), (platform::Bytes{'o', 'n', 'l', 'y'}));
    }

    void deleteSelectsAndShowsTheFirstItem() {
        ui->openList({item(u"!:\\a\\first.txt", "1st", 1), item(u"!:\\b\\middle.txt", "2nd", 2),
                      item(u"!:\\c\\last.txt", "3rd", 3)});
        ui->clickItem(1);
        // The middle item goes, the selection moves to row 0, and row 0's details, mark 1, show as
        // 00000001.
        ui->click(ui->window.ToolButton9);
        QCOMPARE(ui->listing(), (Listing{{"!:\\a\\first.txt", 1}, {"!:\\c\\last.txt", 3}}));
        QCOMPARE(ui->temporaryCopies(), (Copies{"first.txt: 1st", "last.txt: 3rd"}));
        QCOMPARE(ui->window.ListBox1->itemIndex(), 0);
        QCOMPARE(shownBytes(ui->window.ViewBytes), (platform::Bytes{'1', 's', 't'}));
        QCOMPARE(ui->window.Edit3->text(), QString("00000001"));
    }

    void deleteOfOneOfTwoItemsSharingABareNameKeepsTheOthersCopy() {
        // The remaining item's copy is same~2.txt. Deleting item 1 removes only that item's own
        // copy, not the other copy with the shared bare name.
        ui->openList({item(u"!:\\a\\same.txt", "first", 1), item(u"!:\\b\\same.txt", "second", 2)});
        ui->clickItem(1);
        ui->click(ui->window.ToolButton9);
        QCOMPARE(ui->listing(), (Listing{{"!:\\a\\same.txt", 1}}));
        QCOMPARE(ui->temporaryCopies(), Copies{"same~2.txt: first"});
        QCOMPARE(shownBytes(ui->window.ViewBytes), (platform::Bytes{'f', 'i', 'r', 's', 't'}));
        QVERIFY(ui->dialogs.boxes().empty());
    }

    void deleteWithoutASelectionChangesNothing() {
        ui->openList(oneAndTwo());
        ui->window.ListBox1->setItemIndex(-1);
        ui->click(ui->window.ToolButton9);
        QCOMPARE(ui->listing(), kOneAndTwo);
        QCOMPARE(ui->temporaryCopies(), kOneAndTwoCopies);
    }

    void moveSwapsWithTheNeighbour_data() {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<int>("selectedAfter");
        // marks give the expected order as start items 1 to 3, and selectedAfter follows the moved
        // item.
        QTest::newRow("move up of the first item does nothing") << true << 0 << QList<int>{1, 2, 3} << 0;
        QTest::newRow("move up of the middle item swaps it with the first") << true << 1 << QList<int>{2, 1, 3} << 0;
        QTest::newRow("move up of the last item swaps it with the middle") << true << 2 << QList<int>{1, 3, 2} << 1;
        QTest::newRow("move down of the first item swaps it with the middle") << false << 0 << QList<int>{2, 1, 3} << 1;
        QTest::newRow("move down of the middle item swaps it with the last") << false << 1 << QList<int>{1, 3, 2} << 2;
        QTest::newRow("move down of the last item does nothing") << false << 2 << QList<int>{1, 2, 3} << 2;
        // Without a selection, neither button moves anything.
        QTest::newRow("move up without a selection does nothing") << true << -1 << QList<int>{1, 2, 3} << -1;
        QTest::newRow("move down without a selection does nothing") << false << -1 << QList<int>{1, 2, 3} << -1;
    }

    void moveSwapsWithTheNeighbour() {
        QFETCH(bool, up);
        QFETCH(int, selected);
        QFETCH(QList<int>, marks);
        QFETCH(int, selectedAfter);
        const Listing start = {{"!:\\a\\1.txt", 1}, {"!:\\b\\2.txt", 2}, {"!:\\c\\3.txt", 3}};
        ui->openList({item(u"!:\\a\\1.txt", "one", 1), item(u"!:\\b\\2.txt", "two", 2),
                      item(u"!:\\c\\3.txt", "three", 3)});
        if (selected >= 0) {
            ui->clickItem(selected);
        } else {
            ui->window.ListBox1->setItemIndex(-1);
        }
        const QString shownDetails = ui->window.Edit3->text();
        const platform::Bytes bytesBefore = shownBytes(ui->window.ViewBytes);

        ui->click(up ? ui->window.ToolButton10 : ui->window.ToolButton11);

        Listing expected;
        // Turns marks into items of start, mark 1 being start[0]. For example, {2, 1, 3} swaps the
        // first two items.
        for (int mark : marks) expected.push_back(start[mark - 1]);
        QCOMPARE(ui->listing(), expected);
        QCOMPARE(ui->window.ListBox1->itemIndex(), selectedAfter);
        // A move changes only order and selection: the shown details, the bytes and the copies
        // stay as before.
        QCOMPARE(ui->window.Edit3->text(), shownDetails);
        QCOMPARE(shownBytes(ui->window.ViewBytes), bytesBefore);
        QCOMPARE(ui->temporaryCopies(), (Copies{"1.txt: one", "2.txt: two", "3.txt: three"}));
    }

    void editsInARowKeepTheListInStep() {
        ui->openList(oneAndTwo());
        ui->folder.writeFile("elsewhere/added.bin", std::string("added"));
        ui->dialogs.answerOpen(ui->pathOf("elsewhere/added.bin"));
        // Trace: the add gives one, two, added.bin. Two moves up of row 2 bring added.bin to the
        // top. The edit keeps its bare name, so its copy stays. Deleting row 2 removes two.txt and
        // its copy, and the view then shows the first item, added.bin.
        ui->click(ui->window.ToolButton7);
        ui->clickItem(2);
        ui->click(ui->window.ToolButton10);
        ui->click(ui->window.ToolButton10);
        ui->editTo("!:\\system\\added.bin");
        ui->clickItem(2);
        ui->click(ui->window.ToolButton9);
        QCOMPARE(ui->listing(), (Listing{{"!:\\system\\added.bin", 0}, {"!:\\sys\\one.txt", 1}}));
        QCOMPARE(ui->temporaryCopies(), (Copies{"added.bin: added", "one.txt: first"}));
        QCOMPARE(shownBytes(ui->window.ViewBytes), (platform::Bytes{'a', 'd', 'd', 'e', 'd'}));
    }

    void aCompileWritesTheEditedList() {
        // Copies the makesis built beside this test executable, found through /proc/self/exe, into
        // the program folder before the compile.
        const fs::path builtMakesis = fs::read_symlink("/proc/self/exe").parent_path() / "makesis";
        fs::copy_file(builtMakesis, ui->folder.path() / "makesis");
        ui->openList({item(u"!:\\sys\\one.txt", "first", 1), item(u"!:\\sys\\two.txt", "second", 2),
                      item(u"!:\\sys\\three.txt", "third", 3)});
        ui->folder.writeFile("elsewhere/added.bin", std::string("added"));
        ui->dialogs.answerOpen(ui->pathOf("elsewhere/added.bin"));
        // Trace: the add gives one, two, three, added.bin. The edit sets added.bin's path, and
        // moving it up gives one, two, added.bin, three. Deleting two selects row 0, which the
        // last edit renames to uno.txt.
        ui->click(ui->window.ToolButton7);
        ui->clickItem(3);
        ui->editTo("!:\\system\\added.bin");
        ui->click(ui->window.ToolButton10);
        ui->clickItem(1);
        ui->click(ui->window.ToolButton9);
        ui->editTo("!:\\sys\\uno.txt");
        const QStringList edited = {"!:\\sys\\uno.txt", "!:\\system\\added.bin", "!:\\sys\\three.txt"};
        QCOMPARE(ui->listing().size(), std::size_t{3});
        fs::create_directories(ui->folder.path() / "out");
        ui->dialogs.answerSave(ui->pathOf("out/rebuilt.sis"));

        // ToolButton5 compiles the list to the path answered for the save dialog.
        ui->click(ui->window.ToolButton5);
        QVERIFY(fs::exists(ui->folder.path() / "out/rebuilt.sis"));
        // Reopening the written package lists the edited order. Its temporary copies hold each
        // item's content under its final bare name, and no copy of two.txt is left.
        ui->window.OpenSIS(ui->pathOf("out/rebuilt.sis"));

        QStringList reopened;
        for (const Listed& shown : ui->listing()) reopened << shown.text;
        QCOMPARE(reopened, edited);
        QCOMPARE(ui->temporaryCopies(), (Copies{"added.bin: added", "three.txt: third", "uno.txt: first"}));
        QVERIFY(ui->dialogs.boxes().empty());
    }

private:
    // Held by pointer so init and cleanup can build and destroy a whole window for each slot.
    std::unique_ptr<EditWindow> ui;
};

// Runs every private slot, with init before each one and cleanup after.
QTEST_MAIN(EditingTest)
#include "editing_test.moc"
