// "Build" on the "SIS" page, clicked and typed as a user would, with the carried makesis and bmconv:
// the package it puts into the program folder, read back with Pakvue's reader, and a table of the
// cases around it (the name checks, typed and pasted names, the typed-character filter, the files a
// build keeps, a failing run). The program folder lies a few folders deep in a folder of the test's
// own, and no case changes anything there outside the program folder.

#include "glimra/core/build_steps.h"
#include "glimra/core/theme_description.h"
#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/tab_page.h"
#include "pakvue/core/inflate_stream.h"
#include "pakvue/core/package_reader.h"
#include "pakvue/core/pkg_description.h"
#include "platform/bitmap/bitmap.h"
#include "platform/core/files.h"
#include "platform/core/process.h"
#include "platform/core/resources.h"
#include "support/core/file_content.h"
#include "support/core/folder_snapshot.h"
#include "support/core/noise_bytes.h"
#include "support/core/small_file_system.h"
#include "support/program_folder.h"
#include "support/scripted_interaction.h"
#include "support/typing.h"
#include "glimra_window_fixture.h"
#include "theme_package_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::ui::BoxIcon;
using test_support::typeInto;

namespace {

// Short name for a file's whole content; the case lambdas use it to compare notices, descriptions
// and packages byte for byte.
std::string fileText(const fs::path& file) { return test_support::contentOf(file); }

// Binary mode, so "\r\n" and non-ASCII text are written exactly as given. No parent folders are
// created, so each caller first makes the folder it writes into, as init does before writing the
// two packages.
void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Looks up a carried file under the "PKG" group. An absent resource yields an empty string, so
// comparing a packaged file against it fails unless that file is empty too.
std::string resourceText(std::string_view name) {
    // The optional stays empty when there is no such resource; the bytes are copied out before it
    // goes out of scope.
    const auto bytes = platform::findResource("PKG", name);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string();
}

// Every file below a folder with its bytes, to show that nothing was written.
std::map<fs::path, std::string> contentsOf(const fs::path& folder) {
    // Keyed by full path: two results compare equal only when the same files hold the same bytes.
    // nothingWasBuilt uses this against before_.
    std::map<fs::path, std::string> contents;
    // Recursive, so the work folder inside the program folder is covered as well. Only regular
    // files count, so an empty folder made or removed does not change the result.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) contents[entry.path()] = fileText(entry.path());
    return contents;
}

// Only the folder itself is listed, not its subfolders, so packages in the work folder do not show
// when the program folder is listed.
std::vector<std::string> sisFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The length test rules out a bare ".sis". The case-insensitive ending lets the work
        // folder's "MyTheme.SIS" count as a package.
        if (name.size() > 4 && QString::fromStdString(name).endsWith(QStringLiteral(".sis"), Qt::CaseInsensitive))
            names.push_back(name);
    }
    // Sorted, because directory order is unspecified and the callers compare against fixed
    // vectors.
    std::sort(names.begin(), names.end());
    return names;
}

// One packaged file as the reader reports it. data holds the stored bytes, or the inflated bytes
// when the file is compressed and inflation completes.
struct PackagedFile {
    std::string installPath;  // the list text: the destination, or the source's bare name
    std::string options;      // the option codes of its type and details
    std::string data;
};

// The files of a package in installation order, as Pakvue lists them.
std::vector<PackagedFile> packagedFiles(const fs::path& sis, std::string* packageName = nullptr) {
    // Each failure (unreadable file, unparsable package, any reader report) gives an empty list. A
    // caller then fails on a size or a lookup rather than reading a half-parsed package.
    const auto bytes = platform::readWholeFile(sis);
    if (!bytes) return {};
    const auto contents = pakvue::readPackage(*bytes);
    if (!contents || !contents->reports.empty()) return {};
    // The name is only written when the whole package was read without reports.
    if (packageName) *packageName = contents->header.name;
    std::vector<PackagedFile> files;
    // One inflater serves every file; each run is given the file's own stored span and inflated
    // length.
    pakvue::Inflater inflater;
    // The reader's list is walked from its end, and that order is the one the expected tables
    // below assume.
    for (auto file = contents->files.rbegin(); file != contents->files.rend(); ++file) {
        // The stored bytes are taken straight from the package at the offset and length the reader
        // recorded.
        const auto stored = std::span(*bytes).subspan(file->dataOffset, file->dataLength);
        std::string data(stored.begin(), stored.end());
        std::string inflated;
        // Collects each inflated piece and returns true so the inflater keeps going until the file
        // is complete.
        const auto keep = [&inflated](std::span<const std::uint8_t> piece) {
            inflated.append(piece.begin(), piece.end());
            return true;
        };
        // Files stored uncompressed keep their raw bytes. A compressed file whose inflation does
        // not complete also keeps its raw bytes, so the data comparison fails and shows them.
        if (!file->storedUncompressed && inflater.run(stored, file->inflatedLength, keep) == pakvue::InflateStatus::Complete)
            data = std::move(inflated);
        // The options come from the reader's type and details codes. An executable run at removal,
        // for example, shows as ",FR,RR,RW".
        files.push_back({file->listText, pakvue::PkgFileOptions(file->entry.FileType, file->entry.Details), data});
    }
    // Returned in installation order, so index 6 is the font line that theFont picks.
    return files;
}

// The data of the file installed under that path; "(not in the package)" when there is none.
std::string dataInstalledAs(const std::vector<PackagedFile>& files, std::string_view path) {
    // The first file with exactly that install path wins; paths are compared with their
    // backslashes and case as written.
    for (const auto& file : files)
        if (file.installPath == path) return file.data;
    // A readable marker, so a missing entry shows as such in the failure message instead of as
    // empty data.
    return "(not in the package)";
}

// The font's file line, whose install path holds the number drawn at the build.
PackagedFile theFont(const std::vector<PackagedFile>& files) { return files.size() > 6 ? files[6] : PackagedFile{}; }

// The pictures a multi-bitmap file holds, unpacked with the carried bmconv.
std::vector<platform::Bitmap> unpacked(const fs::path& bmconv, const std::string& mbm, std::size_t count) {
    // The folder and all it holds are removed when the function returns, which is after every
    // picture has been loaded.
    QTemporaryDir folder;
    const fs::path root(folder.path().toStdString());
    writeText(root / "theme.mbm", mbm);
    // The command file names the multi-bitmap file to unpack, then one output name per picture.
    // With count 2 it reads "/u theme.mbm\r\n0.bmp\r\n1.bmp\r\n".
    std::string commands = "/u theme.mbm\r\n";
    for (std::size_t i = 0; i < count; ++i) commands += std::to_string(i) + ".bmp\r\n";
    writeText(root / "com.txt", commands);
    // Runs in the temporary folder, so the relative names in the command file resolve there. The
    // run's outcome is not checked; a missing output shows up in the loads below.
    platform::runAndWait(bmconv, "com.txt", root, std::nullopt);
    std::vector<platform::Bitmap> pictures(count);
    // Load results are ignored. A picture bmconv did not write stays a default bitmap, and the
    // caller's pixel comparison then fails for that name.
    for (std::size_t i = 0; i < count; ++i) pictures[i].load(root / (std::to_string(i) + ".bmp"));
    return pictures;
}

// The original when the packed picture has its size and only black and white pixels, else empty.
platform::Bitmap twoColoured(const platform::Bitmap& original, const platform::Bitmap& packed) {
    // Picture sizes must match before pixels are compared, so pixel reads stay inside both
    // pictures.
    if (packed.width() != original.width() || packed.height() != original.height()) return {};
    for (int y = 0; y < packed.height(); ++y)
        for (int x = 0; x < packed.width(); ++x)
            if (packed.pixel(x, y) != platform::kBlack && packed.pixel(x, y) != platform::kWhite) return {};
    // Returns the packed picture itself. The caller compares it with what bmconv unpacked, so this
    // passes only when that picture is two-coloured.
    return packed;
}

// Names 0 to count-1 as glimra numbers them. indexed("Signal", 12) gives twelve names in the same
// order the multi-bitmap file holds its pictures.
std::vector<std::string> indexed(std::string_view folder, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(glimra::indexedBitmapName(folder, i));
    return names;
}

// Ctrl+V as X11 sends it: the chord's text is the control character 0x16.
void pasteWithCtrlV(QWidget* widget, const QString& text) {
    // The clipboard is set before the chord, so the edit's paste reads this text.
    QGuiApplication::clipboard()->setText(text);
    // Focus first, so the widget handles the chord as a focused edit would.
    widget->setFocus();
    // The event's text is 0x16, not "v". A text filter that judged the chord by its text would
    // therefore see a control character, not a letter.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
}

// Text an input method (a compose key, IBus, Fcitx) commits into the widget at once.
void commitInto(QWidget* widget, const QString& text) {
    // Text arrives as a commit, with no key events. The case table shows that the file name filter
    // must handle this path as well.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(widget, &commit);
}

// The folders above the program folder, where a pasted "../" would reach.
constexpr const char* kFoldersAbove = "up4/up3/up2/up1";

}  // namespace

// Each test function gets a fresh window on the SIS page, with session pictures in its work folder
// and a program folder a few folders deep in outside_. Boxes and open dialogs are answered by the
// scripted interaction. Table rows go through runCase, and their lambdas reach the private helpers
// and fields through the T& they are given.
class ThemeBuildTest : public QObject {
    Q_OBJECT

public:
    // One row of the table of cases: how the page is filled, what is done first, what must follow.
    struct Case {
        // Set directly with setText, so the theme name is never filtered.
        QString themeName;
        // Typed key by key, so the file name filter applies to every character.
        QString typedFileName;
        // What the edit must hold after typing; for example "my theme-1.0_b\bx" gives
        // "mytheme10_x".
        QString fileNameShown;
        // Runs after filling and before the records are cleared, so boxes, dialogs and progress it
        // causes are not part of the row's checks.
        std::function<void(ThemeBuildTest&)> before;
        // The text of the only box the build must show.
        QString boxText;
        // Empty means the window's own caption is the expected title.
        QString boxTitle;
        // Further checks, run after the common ones have passed.
        std::function<void(ThemeBuildTest&)> after;
    };

private slots:
    // The start folder is kept so that cleanup can restore it after a build changed the current
    // folder.
    void init() {
        startFolder_ = fs::current_path();
        // outside_ was created before any TMPDIR change, so it lies in the usual temporary folder;
        // "above" is its up4/up3/up2/up1.
        const fs::path above = fs::path(outside_.path().toStdString()) / kFoldersAbove;
        fs::create_directories(above);
        // Three parent steps from up1 lead to up4, so victim.sis lies in up4 and x.sis in up1. A
        // write to either shows in outsideTheProgramFolder.
        writeText(above.parent_path().parent_path().parent_path() / "victim.sis", "a user's package");
        writeText(above / "x.sis", "another user's package");
        // The old value and whether it was set at all are both kept, because a variable set to
        // empty differs from an unset one.
        const QByteArray temporaryFolders = qgetenv("TMPDIR");
        const bool hadTemporaryFolders = qEnvironmentVariableIsSet("TMPDIR");
        // TMPDIR points into the deep folder only while the program folder is made.
        qputenv("TMPDIR", QByteArray::fromStdString(above.string()));
        programFolder_ = std::make_unique<test_support::TemporaryProgramFolder>();
        // Restored or unset right away, so later temporary folders, such as bmconv's in unpacked,
        // are made where they would be without this test.
        if (hadTemporaryFolders)
            qputenv("TMPDIR", temporaryFolders);
        else
            qunsetenv("TMPDIR");
        // The window must exist before its work folder gets pictures and before the page is
        // switched.
        form_ = glimra_window_fixture::openWindow(window_);
        theme_package_fixture::addSessionPictures(form_->Work);
        form_->MainTabControl->setCurrentWidget(form_->SisPage);
        // Every change of the bar's value is recorded. valueChanged fires only on a change, so a
        // repeated value appears once in progress_.
        connect(form_->BuildProgressBar, &QProgressBar::valueChanged, this, [this](int value) { progress_.push_back(value); });
        // Made last, once the window exists.
        scripted_ = std::make_unique<test_support::ScriptedInteraction>();
    }

    // The scripted interaction goes first, then the window, and the program folder only after the
    // current folder is back at the start, because a build may have left the current folder inside
    // it.
    void cleanup() {
        scripted_.reset();
        window_.reset();
        form_ = nullptr;
        progress_.clear();
        fs::current_path(startFolder_);
        programFolder_.reset();
        // The decoys are rewritten by each init, so they are removed here; outside_ itself lives
        // as long as the test object.
        fs::remove_all(fs::path(outside_.path().toStdString()) / "up4");
    }

    // The full default build: the box, the progress steps, the install notice, the 27 packaged
    // files with their options and data, the description, and every picture unpacked again.
    void aBuildOfTheDefaultThemePutsAnInstallablePackageIntoTheProgramFolder() {
        // The theme name is set directly; the file name goes through the typing filter.
        form_->ThemeNameEdit->setText(QStringLiteral("Default theme"));
        typeInto(form_->FileNameEdit, QStringLiteral("default"));
        build();

        // Exactly one box, an information box with the success text.
        QCOMPARE(scripted_->boxTexts(), QStringList{QStringLiteral("SIS файл создан")});
        QCOMPARE(scripted_->boxes()[0].title, QStringLiteral("Готово"));
        QVERIFY(scripted_->boxes()[0].icon == BoxIcon::Information);
        // Steps 1 to 23 one by one, then larger steps from 25 to 100, then 0, which is the bar
        // reset after the success.
        QCOMPARE(progress_, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                              21, 22, 23, 25, 35, 45, 55, 60, 70, 85, 100, 0}));
        // The build must leave the process in the folder it started from.
        QCOMPARE(fs::current_path(), startFolder_);
        // The default greeting, with "\r\n" line ends throughout and a final break after the last
        // line.
        QCOMPARE(fileText(work("SIS/Hello.txt")),
                 std::string("Theme created with:\r\nProgram: Glimra\r\nTheme creator: -\r\n"
                             "------------------------------------\r\n!!!  After installing restart  !!!\r\n"
                             "!!!             your phone           !!!\r\n"));

        std::string name;
        // The package is named after the file name field, with a lower-case extension, in the
        // program folder.
        const auto files = packagedFiles(programFolder_->path() / "default.sis", &name);
        QCOMPARE(name, std::string("Default theme"));
        // Install paths and option codes in installation order, 27 entries. Entry 6 holds only a
        // placeholder path, because the font's number is drawn at the build.
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"Hello.txt", ",FT,TA"},
            {"c:\\system\\apps\\theme\\restorez_Avkon.exe", ",FR,RR,RW"},
            {"c:\\system\\apps\\theme\\del_logo.exe", ",FR,RI,RW"},
            {"c:\\system\\data\\Avkon.mbm", ",FF"},
            {"c:\\system\\apps\\theme\\del_fonts.exe", ",FR,RR,RW"},
            {"c:\\system\\apps\\theme\\restorez.exe", ",FR,RR,RW"},
            {"font", ",FF"},
            {"c:\\system\\data\\AvkonEx.mbm", ",FF"},
            {"c:\\system\\data\\menu_folders.mbm", ",FF"},
            {"c:\\system\\data\\EidPic.mbm", ",FF"},
            {"c:\\system\\data\\backgroundimage.mbm", ",FF"},
            {"c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.aif", ",FF"},
            {"c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.app", ",FF"},
            {"c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.r01", ",FF"},
            {"c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.r03", ",FF"},
            {"c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.r16", ",FF"},
            {"c:\\system\\apps\\xxAppCtrl\\xxAppctrl_caption.r01", ",FF"},
            {"c:\\system\\apps\\xxAppCtrl\\xxAppctrl_caption.r03", ",FF"},
            {"c:\\system\\apps\\xxAppCtrl\\xxAppctrl_caption.r16", ",FF"},
            {"c:\\system\\apps\\xxMenu\\xxMenu.aif", ",FF"},
            {"c:\\system\\apps\\xxMenu\\xxMenu.app", ",FF"},
            {"c:\\system\\apps\\xxMenu\\xxMenu.r01", ",FF"},
            {"c:\\system\\apps\\xxMenu\\xxMenu.r03", ",FF"},
            {"c:\\system\\apps\\xxMenu\\xxMenu.r16", ",FF"},
            {"c:\\system\\apps\\xxMenu\\xxMenu_caption.r01", ",FF"},
            {"c:\\system\\apps\\xxMenu\\xxMenu_caption.r03", ",FF"},
            {"c:\\system\\apps\\xxMenu\\xxMenu_caption.r16", ",FF"},
        };
        // Sizes are compared first, so the loop below never reads past either vector.
        QCOMPARE(files.size(), expected.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Index 6 is skipped here; the font path is checked with the pattern below.
            if (i != 6) QCOMPARE(files[i].installPath, expected[i].first);
            QCOMPARE(files[i].options, expected[i].second);
        }
        // Allows 0, or one to five digits without a leading zero. "c:\system\fonts\123.gdr"
        // matches; "…\0123.gdr" does not.
        const QRegularExpression fontPath(QStringLiteral(R"(^c:\\system\\fonts\\(0|[1-9][0-9]{0,4})\.gdr$)"));
        const auto font = fontPath.match(QString::fromStdString(theFont(files).installPath));
        // Five digits would allow 99999, so the upper bound is checked on the captured number.
        QVERIFY2(font.hasMatch() && font.captured(1).toInt() <= 65534, theFont(files).installPath.c_str());
        // The font carried as "FONT" is packaged when no font was loaded.
        QCOMPARE(theFont(files).data, resourceText("FONT"));
        QCOMPARE(dataInstalledAs(files, "c:\\system\\apps\\theme\\del_logo.exe"), resourceText("DEL_L"));
        QCOMPARE(dataInstalledAs(files, "c:\\system\\apps\\xxMenu\\xxMenu_caption.r16"), resourceText("MENCR16"));

        // The description on disk is the one the writer makes for that font number.
        const auto description = glimra::describeTheme("Default theme", "default", font.captured(1).toUInt(),
                                                       glimra::kThemeContactAddress);
        // The description written to the work folder must equal what describeTheme yields for the
        // font number found in the package, tying that number to the description.
        QCOMPARE(fileText(work("SIS/default.pkg")), glimra::descriptionBytes(description.lines));

        // Each multi-bitmap file with the work pictures it must hold, in order; the list length
        // tells bmconv how many pictures to unpack.
        const std::vector<std::pair<std::string, std::vector<std::string>>> pictures = {
            {"c:\\system\\data\\EidPic.mbm", {"SplashTop.bmp", "Top1.bmp", "Top2.bmp", "Top3.bmp", "Top4.bmp"}},
            {"c:\\system\\data\\backgroundimage.mbm", {"Back.bmp", "About.bmp"}},
            {"c:\\system\\data\\Avkon.mbm", indexed("Avkon", 508)},
            {"c:\\system\\data\\AvkonEx.mbm", indexed("Signal", 12)},
            {"c:\\system\\data\\menu_folders.mbm", indexed("Menu", 24)},
        };
        // Every picture is unpacked from the package itself, so what is checked is what a phone
        // would install.
        for (const auto& [path, names] : pictures) {
            // The data comes from the package; a missing path yields the marker text, and bmconv
            // then unpacks nothing usable.
            const auto held = unpacked(work("bmconv.exe"), dataInstalledAs(files, path), names.size());
            for (std::size_t i = 0; i < names.size(); ++i) {
                platform::Bitmap original;
                // The work folder's picture is the reference; a missing one fails here with its
                // name.
                QVERIFY2(original.load(work(names[i])), names[i].c_str());
                // The one default picture carried in colour that the Avkon command file packs in two colours.
                if (names[i] == "Avkon\\406.bmp") original = twoColoured(original, held[i]);
                // A pixel-for-pixel comparison; the message names the file and the picture.
                QVERIFY2(held[i] == original, (path + " picture " + names[i]).c_str());
            }
        }
    }

    // One row per table entry, named by the entry's text; only the index crosses QTest's data
    // table.
    void cases_data() {
        QTest::addColumn<int>("row");
        for (std::size_t row = 0; row < caseTable().size(); ++row)
            QTest::newRow(caseTable()[row].first) << static_cast<int>(row);
    }

    // Looks the case up again by its index, since a Case with lambdas is not passed through
    // QFETCH.
    void cases() {
        QFETCH(int, row);
        runCase(caseTable()[static_cast<std::size_t>(row)].second);
    }

    // A program folder on a small file system with 20 KB free holds the package an earlier build made.
    void aBuildOntoAFullDiskKeepsTheEarlierPackageAndSaysSo() {
        // A 1 MiB file system, mounted when the platform allows it.
        test_support::SmallFileSystem small(1024 * 1024);
        // Skipped where tmpfs cannot be mounted, for example without the needed rights.
        if (!small.mounted()) QSKIP("no tmpfs can be mounted here");
        form_->ThemeNameEdit->setText(QStringLiteral("Theme"));
        typeInto(form_->FileNameEdit, QStringLiteral("th1"));
        // A first build in the usual program folder supplies the earlier package.
        build();
        const std::string earlier = fileText(programFolder_->path() / "th1.sis");
        QVERIFY(!earlier.empty());
        // Replacing Top1.bmp with noise makes the next package larger than the 20 KB left free, as
        // the size check after the build confirms.
        test_support::noisePicture(176, 200, 1).save(work("Top1.bmp"));
        // The earlier package is placed in the small program folder before it is filled, so it
        // already occupies its space.
        writeText(small.root() / "th1.sis", earlier);
        // What remains is too little for the new package.
        small.leaveFree(20 * 1024);
        // Taken after the earlier package is placed, so any change the failing build makes, even a
        // truncation, breaks the comparison.
        const FolderSnapshot before = snapshotOf(small.root());
        // The first build's success box is forgotten; only the second build's box is checked.
        scripted_->forgetRecords();

        {
            // The program folder is moved for this build only; leaving the block moves it back.
            const test_support::ProgramFolderMovedTo moved(small.root());
            build();
        }

        // The package was made in the work folder and is over 20 KB, so copying it into the small
        // program folder had to fail for lack of space.
        QVERIFY(fs::file_size(work("SIS/th1.SIS")) > 20 * 1024);
        QCOMPARE(scripted_->boxTexts(), QStringList{kFailedText});
        QCOMPARE(scripted_->boxes()[0].title, kFailedTitle);
        // The earlier package keeps its full size.
        QCOMPARE(fs::file_size(small.root() / "th1.sis"), earlier.size());
        // Nothing on the small file system changed, so no partial file was left behind.
        QVERIFY(snapshotOf(small.root()) == before);
    }

    // The selection clipboard is X11's; the offscreen platform has none.
    void aFileNamePastedWithTheMiddleButtonIsRefused() {
        // Skipped on platforms without a selection clipboard, such as offscreen.
        if (!QGuiApplication::clipboard()->supportsSelection()) QSKIP("this platform has no selection clipboard");
        runCase({"Mine", "", "",
                 [](ThemeBuildTest& t) {
                     QGuiApplication::clipboard()->setText(QStringLiteral("../x"), QClipboard::Selection);
                     // The middle click pastes the selection, not the normal clipboard.
                     QTest::mouseClick(t.form_->FileNameEdit, Qt::MiddleButton);
                     // Middle-button pasted text is not filtered, so the refusal has to come from
                     // the check at build time.
                     QCOMPARE(t.form_->FileNameEdit->text(), QStringLiteral("../x"));
                 },
                 kCharactersText, {}, [](ThemeBuildTest& t) { t.nothingWasBuilt(); }});
    }

public:
    // Shared with the table lambdas and with tests outside the table.
    static const QString kCharactersText;
    static const QString kFailedText;
    static const QString kFailedTitle;

    // Fills the page, runs the row's preparation, then builds once and checks what every row
    // shares: nothing outside the program folder changed, exactly one box, and the bar back at 0.
    void runCase(const Case& c) {
        form_->ThemeNameEdit->setText(c.themeName);
        typeInto(form_->FileNameEdit, c.typedFileName);
        // Checks the typing filter before anything else; for example "тема" typed gives "".
        QCOMPARE(form_->FileNameEdit->text(), c.fileNameShown);
        if (c.before) c.before(*this);
        // A preparation that already failed stops the row here, so no further failures pile up
        // behind it.
        if (QTest::currentTestFailed()) return;
        // Records and progress are cleared after the preparation, since a preparation may itself
        // build or open dialogs.
        scripted_->forgetRecords();
        progress_.clear();
        // The program folder's content before the build is what nothingWasBuilt compares against.
        before_ = contentsOf(programFolder_->path());
        const FolderSnapshot outsideBefore = outsideTheProgramFolder();
        build();
        // Covers the decoy packages above the program folder and everything else in outside_.
        QVERIFY(outsideTheProgramFolder() == outsideBefore);
        QCOMPARE(scripted_->boxTexts(), QStringList{c.boxText});
        // A failed check's box is the window's own, titled with its caption.
        QCOMPARE(scripted_->boxes()[0].title, c.boxTitle.isEmpty() ? window_->windowTitle() : c.boxTitle);
        // Every outcome, success or failure, ends with the bar at 0.
        QCOMPARE(form_->BuildProgressBar->value(), 0);
        if (c.after) c.after(*this);
    }

    // A file in the window's work folder, under the name given.
    fs::path work(const std::string& name) const { return form_->Work.file(name); }

    // Every file of the test's folder but those in the program folder (and the work folder in it).
    FolderSnapshot outsideTheProgramFolder() const {
        // outside_ is the root of the snapshot, so the keys are paths relative to it.
        const fs::path outside(outside_.path().toStdString());
        FolderSnapshot files = snapshotOf(outside);
        // For example "up4/up3/up2/up1/<folder>", in the same relative form as the snapshot keys.
        const std::string program = fs::relative(programFolder_->path(), outside).string();
        std::erase_if(files, [&](const auto& file) {
            // The "/" suffix keeps a sibling whose name merely starts with the program folder's
            // name in the snapshot.
            return file.first == program || file.first.starts_with(program + "/");
        });
        return files;
    }

    void build() {
        // The answer is queued before the click, because the box appears while the click is being
        // handled.
        scripted_->answerBox(QMessageBox::Ok);
        QTest::mouseClick(form_->BuildButton, Qt::LeftButton);
    }

    void load(QPushButton* loader, const std::string& name, const std::string& text) {
        // The file is written under "mine/" in the program folder, and its path becomes the answer
        // to the next open dialog.
        scripted_->answerOpen(QString::fromStdString(programFolder_->writeFile("mine/" + name, text).string()));
        // The click opens the dialog, which takes the queued path.
        QTest::mouseClick(loader, Qt::LeftButton);
    }

    // A failed check: the window's own warning box, nothing written, the bar never moved.
    void nothingWasBuilt() {
        // boxes()[0] assumes runCase has already confirmed that exactly one box was shown.
        QVERIFY(scripted_->boxes()[0].icon == BoxIcon::Warning);
        // progress_ was cleared before the build, so any recorded value means the build started.
        QVERIFY(progress_.empty());
        // Compared against the content taken just before the build.
        QVERIFY(contentsOf(programFolder_->path()) == before_);
    }

    // The package "<fileName>.sis" holds the 27 files under the theme name given, and its description
    // kept its 62 lines.
    void builtNamed(const std::string& fileName, const QString& themeName) {
        // Read through packagedFiles, so an unreadable package shows as 0 files.
        std::string name;
        QCOMPARE(packagedFiles(programFolder_->path() / (fileName + ".sis"), &name).size(), std::size_t{27});
        QCOMPARE(QString::fromStdString(name), themeName);
        const std::string description = fileText(work("SIS/" + fileName + ".pkg"));
        // Counts line breaks, so 62 means no theme name text split a description line or merged
        // two.
        QCOMPARE(std::count(description.begin(), description.end(), '\n'), std::ptrdiff_t{62});
    }

    // Files of a package in the program folder, given its full file name with extension.
    std::vector<PackagedFile> package(const std::string& fileName) const {
        return packagedFiles(programFolder_->path() / fileName);
    }

    // Built on first use and shared by cases_data and cases.
    static const std::vector<std::pair<const char*, Case>>& caseTable();

    // Restored in cleanup after builds that may change the current folder.
    fs::path startFolder_;
    // Made once with the test object, before init changes TMPDIR, and holds the deep folders and
    // decoys.
    QTemporaryDir outside_;
    // Rebuilt by each init under the deep folder.
    std::unique_ptr<test_support::TemporaryProgramFolder> programFolder_;
    glimra::TForm1* form_ = nullptr;
    std::unique_ptr<glimra::GlimraWindow> window_;
    std::unique_ptr<test_support::ScriptedInteraction> scripted_;
    std::vector<int> progress_;
    // Filled by runCase just before its build.
    std::map<fs::path, std::string> before_;
    // Set by the makesis failure row's preparation and compared in its after lambda.
    std::string earlierPackage_;
};

namespace {

// The box for an empty theme name or an empty file name; also for names the filter emptied.
const QString kNoName = QStringLiteral("Не введено название либо имя файла");
// The box for a file name of a single character.
const QString kShort = QStringLiteral("Имя файла должно быть минимум два символа");
const QString kBuilt = QStringLiteral("SIS файл создан");
const QString kDone = QStringLiteral("Готово");
// Kept in the anonymous namespace for the table and also exposed through the static members, so
// tests outside the table use the same text.
const QString kFailed = QStringLiteral("Во время создания SIS файла произошла ошибка");
const QString kError = QStringLiteral("Ошибка");
// The title of the run-time error boxes, which differs from the Russian titles of the other boxes.
const QString kRuntimeTitle = QStringLiteral("Error");

}  // namespace

const QString ThemeBuildTest::kFailedText = kFailed;
const QString ThemeBuildTest::kFailedTitle = kError;

// The refusal for a pasted file name with any character other than Latin letters, digits and
// underscore.
const QString ThemeBuildTest::kCharactersText =
    QStringLiteral("Имя файла может содержать только латинские буквы, цифры и знак подчёркивания");

namespace {

// The paste must reach the edit unfiltered, so the refusal that follows comes from the build's own
// check.
void pasteAndCheck(QWidget* edit, const QString& text) {
    pasteWithCtrlV(edit, text);
    // Only used with line edits; the cast yields null for any other widget.
    QCOMPARE(qobject_cast<QLineEdit*>(edit)->text(), text);
}

}  // namespace

// The rows keep their order, which gives the index that cases_data passes to cases.
const std::vector<std::pair<const char*, ThemeBuildTest::Case>>& ThemeBuildTest::caseTable() {
    using T = ThemeBuildTest;
    // A static local, so the table with its lambdas is built once, on the first call.
    static const std::vector<std::pair<const char*, Case>> rows = {
        {"an empty theme name is refused", {"", "mine", "mine", {}, kNoName, {}, [](T& t) { t.nothingWasBuilt(); }}},
        {"an empty file name is refused", {"Mine", "", "", {}, kNoName, {}, [](T& t) { t.nothingWasBuilt(); }}},
        {"a one-character file name is refused", {"Mine", "a", "a", {}, kShort, {}, [](T& t) { t.nothingWasBuilt(); }}},
        {"Cyrillic letters typed into the file name leave nothing",
         {"Mine", "тема", "", {}, kNoName, {}, [](T& t) { t.nothingWasBuilt(); }}},
        {"blanks, hyphens and full stops typed are swallowed; a greeting without a last break keeps none",
         {"Mine", "my theme-1.0_b\bx", "mytheme10_x",
          [](T& t) { t.form_->GreetingMemo->setPlainText(QStringLiteral("Привет\nпока")); }, kBuilt, kDone,
          [](T& t) {
              // The typed name "my theme-1.0_b\bx" lost its blanks, hyphen and full stops, and the
              // backspace took the "b", so the only package is mytheme10_x.sis.
              QCOMPARE(sisFilesIn(t.programFolder_->path()), std::vector<std::string>{"mytheme10_x.sis"});
              // "\n" in the greeting became "\r\n", and no break was added after "пока".
              QCOMPARE(fileText(t.work("SIS/Hello.txt")), std::string("Привет\r\nпока"));
          }}},
        {"a file name pasted with Ctrl+V is not filtered, but a hyphen in it is refused",
         {"Mine", "", "", [](T& t) { pasteAndCheck(t.form_->FileNameEdit, QStringLiteral("my-theme")); }, kCharactersText,
          {}, [](T& t) { t.nothingWasBuilt(); }}},
        {"a pasted file name climbing one folder up is refused",
         {"Mine", "", "", [](T& t) { pasteAndCheck(t.form_->FileNameEdit, QStringLiteral("../x")); }, kCharactersText, {},
          [](T& t) { t.nothingWasBuilt(); }}},
        {"a pasted file name climbing four folders up to a user's package is refused",
         {"Mine", "", "", [](T& t) { pasteAndCheck(t.form_->FileNameEdit, QStringLiteral("../../../../victim")); },
          kCharactersText, {}, [](T& t) { t.nothingWasBuilt(); }}},
        {"a pasted file name with a blank, which makesis would take as two arguments, is refused",
         {"Mine", "", "", [](T& t) { pasteAndCheck(t.form_->FileNameEdit, QStringLiteral("my theme")); }, kCharactersText,
          {}, [](T& t) { t.nothingWasBuilt(); }}},
        {"a pasted file name with a leading hyphen, which makesis would take as an option, is refused",
         {"Mine", "", "", [](T& t) { pasteAndCheck(t.form_->FileNameEdit, QStringLiteral("-dtheme")); }, kCharactersText,
          {}, [](T& t) { t.nothingWasBuilt(); }}},
        {"a character beyond 16 bits typed into the file name is swallowed whole",
         {"", "a\U0001F600b", "ab", {}, kNoName, {}, [](T& t) { t.nothingWasBuilt(); }}},
        {"text an input method commits into the file name is filtered as typed text is",
         {"", "a", "a",
          [](T& t) {
              // "a" was already typed. Of the committed text only "b", "_" and "c" pass; é, the
              // hyphen, the full stop, в and the emoji are dropped, giving "ab_c".
              commitInto(t.form_->FileNameEdit, QStringLiteral("é-b.в_\U0001F600c"));
              QCOMPARE(t.form_->FileNameEdit->text(), QStringLiteral("ab_c"));
          },
          kNoName, {}, [](T& t) { t.nothingWasBuilt(); }}},
        {"a theme name pasted with a line break builds the package, the break written as blanks",
         {"", "twolines", "twolines",
          [](T& t) { pasteAndCheck(t.form_->ThemeNameEdit, QStringLiteral("Моя\r\nтема")); }, kBuilt, kDone,
          [](T& t) { t.builtNamed("twolines", QStringLiteral("Моя  тема")); }}},
        {"a theme name pasted with a NUL and a tab builds the package, each written as a blank",
         {"", "nul", "nul",
          [](T& t) { pasteAndCheck(t.form_->ThemeNameEdit, QStringLiteral("Моя") + QChar(0) + QStringLiteral("\tтема")); },
          kBuilt, kDone, [](T& t) { t.builtNamed("nul", QStringLiteral("Моя  тема")); }}},
        {"a no-break space pasted into the greeting reaches the install notice as it is",
         {"Mine", "nobreak", "nobreak",
          [](T& t) {
              // Selecting everything first makes the paste replace the default greeting instead of
              // being inserted into it.
              t.form_->GreetingMemo->selectAll();
              // The text contains U+00A0; the notice must keep it as UTF-8 and write the break as
              // "\r\n".
              pasteWithCtrlV(t.form_->GreetingMemo, QStringLiteral("1\u00A0000\nend"));
          },
          kBuilt, kDone, [](T& t) { QCOMPARE(fileText(t.work("SIS/Hello.txt")), std::string("1\u00A0000\r\nend")); }}},
        {"a file name too long for the file system stops the build with the run-time box of that code",
         {"Mine", "", "", [](T& t) { pasteAndCheck(t.form_->FileNameEdit, QString(300, QLatin1Char('n'))); },
          QStringLiteral("Runtime error 206"), kRuntimeTitle,
          [](T& t) { QVERIFY(sisFilesIn(t.programFolder_->path()).empty()); }}},
        {"a file name in capitals keeps them and gets the lower-case extension; an empty greeting is an empty notice",
         {"Mine", "MyTheme", "MyTheme", [](T& t) { t.form_->GreetingMemo->clear(); }, kBuilt, kDone,
          [](T& t) {
              // The capitals in the name are kept, and the program folder's package has a
              // lower-case extension.
              QCOMPARE(sisFilesIn(t.programFolder_->path()), std::vector<std::string>{"MyTheme.sis"});
              QVERIFY(fs::is_regular_file(t.work("SIS/MyTheme.pkg")));
              // The work folder's copy has an upper-case extension; sisFilesIn counts it because
              // it ignores case.
              QCOMPARE(sisFilesIn(t.work("SIS")), std::vector<std::string>{"MyTheme.SIS"});
              // An empty greeting gives an empty notice, with no break added.
              QCOMPARE(fs::file_size(t.work("SIS/Hello.txt")), std::uintmax_t{0});
          }}},
        {"an install notice that cannot be written stops the build with the run-time box",
         {"Mine", "stopped", "stopped", [](T& t) { fs::create_directory(t.work("SIS/Hello.txt")); },
          QStringLiteral("Runtime error 5"), kRuntimeTitle,
          [](T& t) {
              // A folder at the notice's path makes the notice impossible to write, and the build
              // stops with the bar reset.
              QCOMPARE(t.progress_.back(), 0);
              // The build stops before the description is written and before a package exists.
              QVERIFY(!fs::exists(t.work("SIS/stopped.pkg")));
              QVERIFY(sisFilesIn(t.programFolder_->path()).empty());
          }}},
        {"a theme name with blanks, Cyrillic letters and double quotes is the package name as typed",
         {"  Моя \"тема\"  ", "quoted", "quoted", {}, kBuilt, kDone,
          [](T& t) { t.builtNamed("quoted", QStringLiteral("  Моя \"тема\"  ")); }}},
        {"a second build keeps the loaded font and icons and rewrites every other file",
         {"Mine", "again", "again",
          [](T& t) {
              // Three loads, each answering its own open dialog in this order: font, menu icon,
              // app icon.
              t.load(t.form_->LoadFontButton, "my.gdr", "my font");
              t.load(t.form_->LoadMenuAifButton, "menu.aif", "my menu icon");
              t.load(t.form_->LoadAppAifButton, "app.aif", "my app icon");
              QCOMPARE(t.form_->FontStatusLabel->text(), QStringLiteral("Шрифт загружен"));
              // The font dialog was the first and the app icon dialog the third.
              QCOMPARE(t.scripted_->dialogs()[0].filter, QStringLiteral("GDR Font (*.gdr)|*.gdr"));
              QCOMPARE(t.scripted_->dialogs()[2].filter, QStringLiteral("Aif File (*.aif)|*.aif"));
              // A first build inside the preparation; its box and progress are cleared by runCase
              // before the build under test.
              t.build();
              // A changed work file between the builds shows whether the second build writes it
              // again.
              writeText(t.work("SIS/del_logo.exe"), "changed");
          },
          kBuilt, kDone,
          [](T& t) {
              // The loaded font and both icons are still in the work folder after the second
              // build.
              QCOMPARE(fileText(t.work("SIS/kde.gdr")), std::string("my font"));
              QCOMPARE(fileText(t.work("SIS/xxMenu.aif")), std::string("my menu icon"));
              QCOMPARE(fileText(t.work("SIS/xxAppCtrl.aif")), std::string("my app icon"));
              // The changed del_logo.exe is back to the carried resource, so the second build
              // rewrote it.
              QCOMPARE(fileText(t.work("SIS/del_logo.exe")), resourceText("DEL_L"));
              const auto files = t.package("again.sis");
              // The package holds the loaded files, not the carried ones.
              QCOMPARE(theFont(files).data, std::string("my font"));
              QCOMPARE(dataInstalledAs(files, "c:\\system\\apps\\xxMenu\\xxMenu.aif"), std::string("my menu icon"));
              QCOMPARE(dataInstalledAs(files, "c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.aif"), std::string("my app icon"));
          }}},
        {"the default font replaces a loaded one at every build",
         {"Mine", "fonts", "fonts",
          [](T& t) {
              // First a loaded font, then a default font path; the build must package the default.
              t.load(t.form_->LoadFontButton, "loaded.gdr", "loaded font");
              // The default font is written under the program folder and its full path is typed
              // into the field.
              t.form_->DefFontEdit->setText(
                  QString::fromStdString(t.programFolder_->writeFile("fonts/default.gdr", "default font").string()));
          },
          kBuilt, kDone,
          [](T& t) {
              // The work folder's font file was overwritten by the default font.
              QCOMPARE(fileText(t.work("SIS/kde.gdr")), std::string("default font"));
              QCOMPARE(theFont(t.package("fonts.sis")).data, std::string("default font"));
          }}},
        {"makesis failing after an earlier success reports the error and leaves the old package",
         {"Mine", "broken", "broken",
          [](T& t) {
              // A successful build first, so that an earlier package exists.
              t.build();
              // Kept in the test object, so the after lambda can compare against it.
              t.earlierPackage_ = fileText(t.programFolder_->path() / "broken.sis");
              QVERIFY(!t.earlierPackage_.empty());
              // Neither the build nor makesis can read an icon file that is a folder.
              fs::remove(t.work("SIS/xxMenu.aif"));
              // A folder at the icon's path makes the file unreadable for the following build.
              fs::create_directory(t.work("SIS/xxMenu.aif"));
          },
          kFailed, kError,
          [](T& t) {
              // This failure is an error box, unlike the warning boxes of a failed check.
              QVERIFY(t.scripted_->boxes()[0].icon == BoxIcon::Error);
              // The earlier package is left byte for byte.
              QCOMPARE(fileText(t.programFolder_->path() / "broken.sis"), t.earlierPackage_);
              // The failed run leaves no package in the work folder either.
              QVERIFY(sisFilesIn(t.work("SIS")).empty());
              // The bar ends at 0 after the failure too.
              QCOMPARE(t.progress_.back(), 0);
          }}},
    };
    // The same static vector on each call.
    return rows;
}

// Runs the functions in declaration order, each wrapped in init and cleanup, and cases once per
// table row.
QTEST_MAIN(ThemeBuildTest)
#include "theme_build_test.moc"
