// The selected file's details and hex view on the real window: the user moves through the list with
// the keyboard, clicks cells of the grid and picks items of the drop-down lists with the arrow keys.

#include "main_window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <fstream>

using pakvue::TFormMain;
using pakvue::TRxDrawGrid;

using namespace main_window_fixture;

namespace {

using sis_fixture::Package;

// Starts from the fixture's plain file record and overwrites only its file type and details, so
// each test sets just the two numbers it checks; zero for both gives a standard file with no
// detail bits.
sis_fixture::Record fileOf(std::u16string destination, std::string content, std::uint32_t fileType = 0,
                           std::uint32_t details = 0) {
    auto record = sis_fixture::file(std::move(destination), std::move(content));
    record.fileType = fileType;
    record.details = details;
    return record;
}

// Opens a package of the one record; it is then listed, selected and shown.
void openSingle(MainWindow& window, const sis_fixture::Record& record) {
    Package package;
    package.records = {record};
    openFromTheButton(window, window.writePackage("single.sis", package));
}

// Collects the texts in index order, so comparing with a QStringList checks order as well as
// content; a list with no items gives an empty QStringList, which the unknown file type expects.
QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int index = 0; index < list->count(); ++index) items << list->itemText(index);
    return items;
}

// Focus goes to the list first so the key events reach it as a user's presses would; each press
// moves the current item by one, so two Down presses from index 0 land on index 2.
void pressInList(QComboBox* list, Qt::Key key, int times) {
    list->setFocus();
    for (int press = 0; press < times; ++press) QTest::keyClick(list, key);
}

// Grabs what the viewport has painted and converts it to RGB32 so a pixel compares directly with
// qRgb values; the sample is taken one pixel in from the cell's top-left corner, clear of its
// edge.
QRgb backgroundOf(TRxDrawGrid* grid, int column, int row) {
    const QImage drawn = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return drawn.pixel(grid->cellRect(column, row).topLeft() + QPoint(1, 1));
}

// Clicks the centre of the cell in viewport coordinates, which is where the grid's mouse events
// arrive, as a user's click on that cell would.
void clickCell(TRxDrawGrid* grid, int column, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->cellRect(column, row).center());
}

}  // namespace

class FileDetailsTest : public QObject {
    Q_OBJECT

private slots:
    // The row count includes one heading row, and an empty file still keeps one data row: 0 bytes
    // give 2 rows, 16 bytes fill exactly one data row and give 2, and a 17th byte starts a third.
    void theGridHasARowPerSixteenBytes_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("rows");
        QTest::newRow("an empty file") << 0 << 2;
        QTest::newRow("sixteen bytes") << 16 << 2;
        QTest::newRow("seventeen bytes") << 17 << 3;
    }
    void theGridHasARowPerSixteenBytes() {
        QFETCH(int, size);
        QFETCH(int, rows);
        MainWindow window;
        QVERIFY(window.showAndActivate());
        // The file holds size bytes of 'a', so the view's byte count must equal size exactly.
        openSingle(window, fileOf(u"!:\\data\\f.bin", std::string(std::size_t(size), 'a')));
        QCOMPARE(window.form->ViewBytes.size(), std::uint64_t(size));
        QCOMPARE(window.form->RxDrawGrid1->rowCount(), rows);
    }

    void movingThroughTheListShowsEachFile() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        openFromTheButton(window, window.writePackage("demo.sis", demoPackage()));
        TFormMain& form = *window.form;
        form.ListBox1->setFocus();
        // The list runs in reverse package order, so Down from the notice at index 0 selects the
        // resource; its default type and zero details show as the standard type, no option and
        // eight zero digits.
        QTest::keyClick(form.ListBox1, Qt::Key_Down);
        QCOMPARE(form.ListBox1->itemIndex(), 1);
        QCOMPARE(shownText(form.ViewBytes), std::string("resource"));
        QCOMPARE(form.ComboBox2->currentText(), QStringLiteral("Standard file (the default)"));
        QCOMPARE(form.ComboBox3->currentText(), QStringLiteral("-"));
        QCOMPARE(form.Edit3->text(), QStringLiteral("00000000"));
    }

    void theCurrentCellMarksItsPartner() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        // Thirty-two bytes fill rows 1 and 2 exactly, so every cell clicked or sampled below holds
        // a byte.
        std::string bytes(32, 'a');
        openSingle(window, fileOf(u"!:\\data\\f.bin", bytes));
        TRxDrawGrid* grid = window.form->RxDrawGrid1;
        // The background of a data cell that is neither current nor marked, in these expectations.
        const QRgb lightGrey = qRgb(204, 204, 204);

        clickCell(grid, 22, 2);  // the character cell of byte 5 in row 2
        // The hex cell of the same byte, column 5 + 1, turns dark grey while its neighbours above
        // and to the right stay light grey, so the mark stays on the partner and spreads over
        // neither its column nor its row.
        QCOMPARE(backgroundOf(grid, 6, 2), qRgb(153, 153, 153));
        QCOMPARE(backgroundOf(grid, 6, 1), lightGrey);
        QCOMPARE(backgroundOf(grid, 7, 2), lightGrey);

        clickCell(grid, 6, 2);  // the hex cell of the same byte
        // Going the other way marks the character partner with a lighter grey, 221, and the hex
        // cell that was marked before is back to light grey now that it is the current cell.
        QCOMPARE(backgroundOf(grid, 22, 2), qRgb(221, 221, 221));
        QCOMPARE(backgroundOf(grid, 6, 2), lightGrey);
    }

    // Types 0 to 5 have rows of their own; type 6 stands for a value past them and expects an
    // empty option list.
    void theOptionListFollowsTheFileType_data() {
        QTest::addColumn<uint>("fileType");
        QTest::addColumn<QStringList>("options");
        const QStringList none{"-"};
        QTest::newRow("a standard file") << 0u << none;
        QTest::newRow("a text file shown while installing")
            << 1u
            << QStringList{"Continue (continue installation)", "Yes (continue installation), No (skip next file)",
                           "Yes (continue installation), No (abort installation)",
                           "Yes (continue installation), No (abort and undo installation)"};
        QTest::newRow("a component package") << 2u << none;
        QTest::newRow("a file run while installing")
            << 3u
            << QStringList{"Run during installation only", "Run during removal only",
                           "Run during both installation and removal", "Close when installation complete",
                           "Wait until closed before continuing"};
        QTest::newRow("a file created later") << 4u << none;
        QTest::newRow("a file opened while installing")
            << 5u << QStringList{"Close when installation complete", "Wait until closed before continuing"};
        QTest::newRow("an unknown file type") << 6u << QStringList{};
    }
    void theOptionListFollowsTheFileType() {
        QFETCH(uint, fileType);
        QFETCH(QStringList, options);
        MainWindow window;
        QVERIFY(window.showAndActivate());
        TFormMain& form = *window.form;
        // Index 2 is chosen before opening so the check below can tell whether opening changed it:
        // a known type sets the index to the type, while type 6 leaves the 2 in place.
        form.ComboBox2->setCurrentIndex(2);
        openSingle(window, fileOf(u"!:\\data\\f.bin", "x", fileType));
        QCOMPARE(itemsOf(form.ComboBox3), options);
        QCOMPARE(form.ComboBox2->currentIndex(), fileType <= 5 ? int(fileType) : 2);
        // The type field shows the number in eight digits padded with zeros, for example 3 as
        // 00000003.
        QCOMPARE(form.Edit2->text(), QStringLiteral("%1").arg(fileType, 8, 10, QLatin1Char('0')));
    }

    void choosingARunModeKeepsTheRunFlag() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        // Type 3 with details 0x100: the run options are listed and the low part of the details,
        // 0, selects the first of them.
        openSingle(window, fileOf(u"!:\\sys\\run.exe", "x", 3, 0x100));
        TFormMain& form = *window.form;
        QCOMPARE(form.ComboBox3->currentIndex(), 0);
        // Two Down presses move from index 0 to index 2; the details become 0x100 with its low
        // part replaced by 2, that is 0x102, both in the field and in the stored entry, so the
        // 0x100 bit survives the choice.
        pressInList(form.ComboBox3, Qt::Key_Down, 2);
        QCOMPARE(form.ComboBox3->currentText(), QStringLiteral("Run during both installation and removal"));
        QCOMPARE(form.Edit3->text(), QStringLiteral("00000102"));
        QCOMPARE(form.FileList.item(0).entry.Details, 0x102u);
    }

    void changingTheFileTypeRefillsTheOptionsAndKeepsTheDetails() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        // Details 0x102 again: the low part 2 picks the third option of whichever list the type
        // fills.
        openSingle(window, fileOf(u"!:\\sys\\run.exe", "x", 3, 0x102));
        TFormMain& form = *window.form;
        // Two Up presses move the type from index 3 to 1, the text shown while installing; the
        // options are refilled with its four answers, the third is current because the details'
        // low part is still 2, and the details field keeps 00000102.
        pressInList(form.ComboBox2, Qt::Key_Up, 2);
        QCOMPARE(form.FileList.item(0).entry.FileType, pakvue::FileType::DisplayText);
        QCOMPARE(form.Edit2->text(), QStringLiteral("00000001"));
        QCOMPARE(form.ComboBox3->count(), 4);
        QCOMPARE(form.ComboBox3->currentText(), QStringLiteral("Yes (continue installation), No (abort installation)"));
        QCOMPARE(form.Edit3->text(), QStringLiteral("00000102"));

        // Three Down presses from the first item set the line type to 3, stored in the entry and
        // shown in its field.
        pressInList(form.ComboBox1, Qt::Key_Down, 3);
        QCOMPARE(form.FileList.item(0).entry.LineType, 3u);
        QCOMPARE(form.Edit1->text(), QStringLiteral("00000003"));
    }

    void withNoItemSelectedTheListsChangeNothing() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        openSingle(window, fileOf(u"!:\\sys\\run.exe", "x", 3, 0x100));
        TFormMain& form = *window.form;
        // With no item selected, a Down press in each of the three lists has no entry to change:
        // the first entry compares equal to the one it was opened with, and the type and details
        // fields keep the opened values.
        form.ListBox1->setItemIndex(-1);
        for (QComboBox* list : {form.ComboBox1, form.ComboBox2, form.ComboBox3}) pressInList(list, Qt::Key_Down, 1);
        QCOMPARE(form.FileList.item(0).entry, (pakvue::TFileEntry{0, pakvue::FileType::Run, 0x100}));
        QCOMPARE(form.Edit2->text(), QStringLiteral("00000003"));
        QCOMPARE(form.Edit3->text(), QStringLiteral("00000100"));
    }

    void aMissingCopyIsReportedAndTheViewKeepsTheLastFile() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        openFromTheButton(window, window.writePackage("demo.sis", demoPackage()));
        TFormMain& form = *window.form;
        // Removing the extracted copy of the resource makes the next selection fail to read it;
        // the OK answer is queued first because the box appears during the key press.
        std::filesystem::remove(window.folder.tempFolder() / "Demo.rsc");
        window.scripted.answerBox(QMessageBox::Ok);
        form.ListBox1->setFocus();
        QTest::keyClick(form.ListBox1, Qt::Key_Down);
        QCOMPARE(window.scripted.boxes().size(), std::size_t(1));
        // startsWith is used since the message goes on with the reason after the quoted path; the
        // view and the type list still show the notice at index 0, whose type is 1.
        QVERIFY(window.scripted.boxes().front().text.startsWith(
            QStringLiteral("Cannot open file \"%1\".").arg(qPath(window.folder.tempFolder() / "Demo.rsc"))));
        QCOMPARE(shownText(form.ViewBytes), std::string("Read me first"));
        QCOMPARE(form.ComboBox2->currentIndex(), 1);
    }

    void anItemWhoseTextLeavesTheTemporaryFolderShowsOnlyItsOwnCopy() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        openFromTheButton(window, window.writePackage("demo.sis", demoPackage()));
        TFormMain& form = *window.form;
        // A file placed beside the temporary folder, which the rewritten item text below points at
        // through '..'.
        const std::filesystem::path outside = window.folder.tempFolder().parent_path() / "secret.txt";
        { std::ofstream(outside) << "not for the viewer"; }
        form.ListBox1->item(1)->setText(QStringLiteral("c:\\a/../secret.txt"));
        form.ListBox1->setFocus();
        QTest::keyClick(form.ListBox1, Qt::Key_Down);
        // No box appears and the view shows the resource bytes, so the selection reads the item's
        // own copy and not the file its text names.
        QVERIFY(window.scripted.boxes().empty());
        QCOMPARE(shownText(form.ViewBytes), std::string("resource"));
    }

    void aColumnWidthIsDraggedAtTheHeading() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        TRxDrawGrid* grid = window.form->RxDrawGrid1;
        // The laid-out widths at least; the grid's font may ask for more.
        QVERIFY(grid->colWidth(0) >= 55);
        QVERIFY(grid->colWidth(1) >= 17);
        QVERIFY(grid->colWidth(17) >= 11);
        const int width = grid->colWidth(0);
        // The press lands on the right border of column 0 in the heading row, ten pixels down;
        // dragging 25 pixels right widens that column by exactly 25, and the current column
        // afterwards is 1.
        const QPoint edge(width, 10);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
        QTest::mouseMove(grid->viewport(), edge + QPoint(25, 0));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(25, 0));
        QCOMPARE(grid->colWidth(0), width + 25);
        QCOMPARE(grid->col(), 1);
    }

    void typingIntoACellNeverChangesTheBytes() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        openSingle(window, fileOf(u"!:\\data\\f.bin", "abc"));
        TRxDrawGrid* grid = window.form->RxDrawGrid1;
        // Column 1, row 1 is the hex cell of the first byte; typing opens the in-place editor and
        // Return closes it, yet the shown bytes remain abc.
        clickCell(grid, 1, 1);
        QTest::keyClicks(grid, "FF");
        QVERIFY(grid->editorShowing());
        QTest::keyClick(grid->inplaceEditor(), Qt::Key_Return);
        QVERIFY(!grid->editorShowing());
        QCOMPARE(shownText(window.form->ViewBytes), std::string("abc"));
    }
};

QTEST_MAIN(FileDetailsTest)
#include "file_details_test.moc"
