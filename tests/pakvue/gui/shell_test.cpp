// The shell actions on the real window: what the desktop's opener is asked to open, and what
// "Extract to folder" writes below the folder the user picks.

#include "edit_window_fixture.h"
#include "support/core/folder_snapshot.h"
#include "support/core/noise_bytes.h"
#include "support/core/small_file_system.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

using namespace edit_fixture;

using Files = QStringList;

namespace {

// Converts a path through its narrow std::string form, matching how the expected opened paths are
// written.
QString text(const fs::path& path) { return QString::fromStdString(path.string()); }

std::vector<sis_fixture::Record> installed() {
    // Two records share the name Name.rsc at different install paths; readme.txt has no drive or
    // folder; the last one has c: instead of "!:".
    return {item(u"!:\\system\\apps\\Name\\Name.app", "app", 1), item(u"!:\\system\\apps\\Name\\Name.rsc", "rsc", 2),
            item(u"readme.txt", "read me", 3), item(u"c:\\system\\data\\Name.rsc", "rsc", 4)};
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    // A new EditWindow is made for every test function and every data row, so recorded dialogs and
    // boxes never carry over.
    void init() { ui = std::make_unique<EditWindow>(); }
    void cleanup() { ui.reset(); }

    void execItemOpensTheSelectedItemsCopy_data() {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("the Exec item button opens the copy") << false;
        QTest::newRow("a double click on the item opens the same copy") << true;
    }

    void execItemOpensTheSelectedItemsCopy() {
        QFETCH(bool, byDoubleClick);
        ui->openList(installed());
        if (byDoubleClick) {
            ui->doubleClickItem(1);
        } else {
            ui->clickItem(1);
            ui->click(ui->window.ToolButton2);
        }
        // The later of the two records named Name.rsc has a copy of its own.
        QCOMPARE(ui->dialogs.openedPaths(), std::vector<QString>{text(ui->folder.tempFolder() / "Name~2.rsc")});
    }

    void execItemWithoutASelectionOpensNothing() {
        // The first click comes before any list is open and must open nothing; the list is then
        // opened and its selection cleared to -1.
        ui->click(ui->window.ToolButton2);
        ui->openList(installed());
        ui->window.ListBox1->setItemIndex(-1);
        ui->click(ui->window.ToolButton2);
        QVERIFY(ui->dialogs.openedPaths().empty());
    }

    void execItemOpensNothingOutsideTheTemporaryFolder() {
        ui->openList({item(u"!:\\sys\\a.txt", "a", 1)});
        // The edited path climbs with "../..", but Exec still opens the item's copy, a.txt in the
        // temporary folder.
        ui->editTo("!:\\sys\\../../pakvue");
        ui->click(ui->window.ToolButton2);
        QCOMPARE(ui->dialogs.openedPaths(), std::vector<QString>{text(ui->folder.tempFolder() / "a.txt")});
    }

    void openTempFolderOpensTheFolderWhetherOrNotItExists() {
        ui->click(ui->window.ToolButton3);
        ui->openList(installed());
        ui->click(ui->window.ToolButton3);
        // Two opens are expected, in this order: the first click asks for "Temp", and the click
        // after the list is open asks for "TEMP".
        QCOMPARE(ui->dialogs.openedPaths(),
                 (std::vector<QString>{text(ui->folder.path() / "Temp"), text(ui->folder.path() / "TEMP")}));
    }

    void extractRebuildsEveryInstallPathBelowThePickedFolder() {
        ui->openList(installed());
        const fs::path chosen = ui->folder.path() / "chosen";
        // The chosen folder already has a system folder and an older readme.txt; extracting must
        // write into the one and overwrite the other.
        fs::create_directories(chosen / "system");
        ui->folder.writeFile("chosen/readme.txt", std::string("an older file"));
        ui->dialogs.answerFolder(text(chosen));

        ui->click(ui->window.ToolButton4);

        QCOMPARE(ui->dialogs.dialogs().size(), std::size_t{1});
        QCOMPARE(ui->dialogs.dialogs()[0].kind, test_support::DialogKind::Folder);
        QCOMPARE(ui->dialogs.dialogs()[0].title, QString("Select folder"));
        // Each entry is "relative path: content". The "!:\" and "c:\" prefixes are dropped, so
        // readme.txt lands at the top of the chosen folder.
        QCOMPARE(filesBelow(chosen), (Files{"readme.txt: read me", "system/apps/Name/Name.app: app",
                                            "system/apps/Name/Name.rsc: rsc", "system/data/Name.rsc: rsc"}));
        QVERIFY(ui->dialogs.boxes().empty());
    }

    // A private program and a script extracted over the files they replace keep those files' modes.
    void extractOverPrivateFilesKeepsThemPrivate() {
        ui->openList(installed());
        const fs::path chosen = ui->folder.path() / "chosen";
        const fs::path program = ui->folder.writeFile("chosen/system/apps/Name/Name.app", std::string("an older app"));
        const fs::path script = ui->folder.writeFile("chosen/readme.txt", std::string("an older script"));
        // The older program is set to 0600 and the script to 0755. The extract overwrites their
        // contents, and the checks below expect both modes unchanged.
        fs::permissions(program, fs::perms::owner_read | fs::perms::owner_write);
        fs::permissions(script, static_cast<fs::perms>(0755));
        ui->dialogs.answerFolder(text(chosen));

        ui->click(ui->window.ToolButton4);

        QCOMPARE(filesBelow(chosen), (Files{"readme.txt: read me", "system/apps/Name/Name.app: app",
                                            "system/apps/Name/Name.rsc: rsc", "system/data/Name.rsc: rsc"}));
        QCOMPARE(static_cast<int>(fs::status(program).permissions()), 0600);
        QCOMPARE(static_cast<int>(fs::status(script).permissions()), 0755);
        QVERIFY(ui->dialogs.boxes().empty());
    }

    void extractTakesTheListAsEdited() {
        ui->openList({item(u"!:\\system\\a.txt", "a", 1), item(u"!:\\system\\b.txt", "b", 2),
                      item(u"!:\\system\\c.txt", "c", 3)});
        // editTo acts on the selected item: first row 0, which opening selects, and after
        // clickItem(1) the b.txt row.
        ui->editTo("!:\\elsewhere\\deeper\\a.txt");
        ui->clickItem(1);
        ui->editTo("!:\\..\\..\\b.txt");
        ui->folder.writeFile("picked/added.bin", std::string("added"));
        ui->dialogs.answerOpen(ui->pathOf("picked/added.bin"));
        // ToolButton7 adds picked/added.bin through the open dialog. It has no folder in its path,
        // so it lands at the top of the chosen folder.
        ui->click(ui->window.ToolButton7);
        const fs::path chosen = ui->folder.path() / "out" / "chosen";
        fs::create_directories(chosen);
        ui->dialogs.answerFolder(text(chosen));
        ui->dialogs.answerBox(QMessageBox::Ok);

        ui->click(ui->window.ToolButton4);

        QCOMPARE(ui->dialogs.boxes().size(), std::size_t{1});
        // Only b.txt is refused, because its edited path climbs above the chosen folder. The
        // refusals are listed in one box.
        QCOMPARE(ui->dialogs.boxes()[0].text, QString("These files were not extracted:\n"
                                                      "!:\\..\\..\\b.txt: its install path leads outside the chosen folder"));
        QCOMPARE(filesBelow(chosen),
                 (Files{"added.bin: added", "elsewhere/deeper/a.txt: a", "system/c.txt: c"}));
        // Checking the parent "out" folder shows that nothing was written beside the chosen
        // folder.
        QCOMPARE(filesBelow(ui->folder.path() / "out"),
                 (Files{"chosen/added.bin: added", "chosen/elsewhere/deeper/a.txt: a", "chosen/system/c.txt: c"}));
        QVERIFY(!fs::exists(ui->folder.path() / "b.txt"));
    }

    void extractDoesNothingWithoutAnExistingFolder_data() {
        QTest::addColumn<QString>("answer");
        // An empty answer is the cancelled picker.
        QTest::newRow("the picker cancelled") << QString();
        QTest::newRow("a path that names no folder") << QString("/nonexistent/folder");
        QTest::newRow("a path that names a file") << QString("package.sis");
    }

    void extractDoesNothingWithoutAnExistingFolder() {
        QFETCH(QString, answer);
        ui->openList(installed());
        const Files before = filesBelow(ui->folder.path());
        // The "package.sis" row is made absolute under the test folder, so it names a file there
        // instead of a folder.
        ui->dialogs.answerFolder(answer == "package.sis" ? text(ui->folder.path() / "package.sis") : answer);
        ui->click(ui->window.ToolButton4);
        // The whole test folder is compared before and after, so any write anywhere would show.
        QCOMPARE(filesBelow(ui->folder.path()), before);
    }

    // Two 1.5 MB files onto a 2 MB file system that holds an earlier 500 KB copy of the second.
    void extractOntoAFullDiskKeepsTheEarlierFileAndListsTheFailedOneWithItsReason() {
        // 2 MiB total. After the earlier 500 KiB copy of f2.bin, 2048 - 500 = 1548 KiB remain,
        // enough for f1.bin's 1536 KiB. That leaves about 12 KiB, far short of f2.bin's 1536 KiB.
        test_support::SmallFileSystem small(2 * 1024 * 1024);
        if (!small.mounted()) QSKIP("no tmpfs can be mounted here");
        const std::string first = test_support::noiseBytes(1536 * 1024, 1);
        ui->openList({item(u"!:\\system\\big\\f1.bin", first, 1),
                      item(u"!:\\system\\big\\f2.bin", test_support::noiseBytes(1536 * 1024, 2), 2)});
        const fs::path earlier = small.root() / "system" / "big" / "f2.bin";
        fs::create_directories(earlier.parent_path());
        // The unnamed ofstream writes and closes at the end of this statement, before the snapshot
        // is taken.
        std::ofstream(earlier, std::ios::binary) << test_support::noiseBytes(500 * 1024, 3);
        // Expected state: everything already there, plus f1.bin, with f2.bin left as it was.
        FolderSnapshot expected = snapshotOf(small.root());
        expected["system/big/f1.bin"] = first;
        ui->dialogs.answerFolder(text(small.root()));
        ui->dialogs.answerBox(QMessageBox::Ok);

        ui->click(ui->window.ToolButton4);

        // f2.bin keeps its 500 KiB, so the failed copy did not shorten or replace the file it was
        // meant to overwrite.
        QCOMPARE(fs::file_size(earlier), std::uintmax_t{500 * 1024});
        QVERIFY(snapshotOf(small.root()) == expected);
        QCOMPARE(ui->dialogs.boxTexts(), QStringList{"These files were not extracted:\n"
                                                     "!:\\system\\big\\f2.bin: its temporary copy cannot be copied "
                                                     "there: No space left on device"});
    }

    void extractOfAnEmptyListAsksForNoFolder() {
        // With no package open, Extract asks for no folder at all.
        ui->click(ui->window.ToolButton4);
        QVERIFY(ui->dialogs.dialogs().empty());
    }

private:
    // Made in init() and destroyed in cleanup(), so each test starts from a fresh window and
    // folder.
    std::unique_ptr<EditWindow> ui;
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
