// "Compile sis project" on the real window with our real makesis: the round trip of a package through
// open, compile and open again, and what the command does when makesis is missing or fails.

#include "support/core/file_content.h"
#include "support/core/folder_snapshot.h"
#include "support/core/noise_bytes.h"
#include "support/core/sis_fixture.h"
#include "support/core/small_file_system.h"
#include "pakvue/window/fmain.h"
#include "platform/core/codepage.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"
#include "platform/qt/interaction.h"
#include "support/made_locale.h"
#include "support/program_folder.h"
#include "support/scripted_interaction.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using pakvue::TFormMain;

namespace fs = std::filesystem;
using test_support::ScriptedInteraction;
using test_support::TemporaryProgramFolder;

namespace {

// The makesis built with the tests, whose path comes from a compile definition.
const fs::path kBuiltMakesis = MAKESIS_EXECUTABLE;

using test_support::contentOf;

// Parent folders are created first. Bytes go out unchanged in binary mode, so line endings in
// package descriptions stay as written.
void writeText(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// What the window shows of a package, and what its temporary folder holds.
struct Shown {
    QStringList header;
    QStringList list;
    std::vector<pakvue::TFileEntry> entries;
    std::map<std::string, std::string> copies;
};

// Takes the six header edits Edit4 to Edit9, every list-box text, every FileList entry, and each
// file in the temporary folder by name mapped to its content. The round trip compares two of these
// field by field.
Shown shownBy(const TFormMain& window, const fs::path& temporaryFolder) {
    Shown shown;
    for (const QLineEdit* edit : {window.Edit4, window.Edit5, window.Edit6, window.Edit7, window.Edit8, window.Edit9})
        shown.header << edit->text();
    for (int i = 0; i < window.ListBox1->count(); ++i) shown.list << window.ListBox1->item(i)->text();
    for (const pakvue::PkgListItem& item : window.FileList.items()) shown.entries.push_back(item.entry);
    for (const auto& file : fs::directory_iterator(temporaryFolder))
        shown.copies[file.path().filename().string()] = contentOf(file.path());
    return shown;
}

// Unlike sis_fixture::file, the file type, details and source are set by the caller. The single
// variant carries `content` with nullopt as its second member.
sis_fixture::Record record(std::u16string destination, std::u16string source, std::uint32_t fileType,
                           std::uint32_t details, std::string content) {
    sis_fixture::Record made;
    made.fileType = fileType;
    made.details = details;
    made.source = std::move(source);
    made.destination = std::move(destination);
    made.variants.push_back({sis_fixture::textBytes(content), std::nullopt});
    return made;
}

// A fixed uid, version 2.7 and name give every package made here the same header. After a compile,
// only the records can account for a difference.
sis_fixture::Package fixture(std::vector<sis_fixture::Record> records) {
    sis_fixture::Package package;
    package.uid = 0x0A1B2C3D;
    package.major = 2;
    package.minor = 7;
    package.name = u"Round trip";
    package.records = std::move(records);
    return package;
}

std::string bytesText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The same value is the embedded package's uid and the details of the type-2 record that carries
// it.
const std::uint32_t kEmbeddedUid = 0x10203040;

std::string embeddedPackage() {
    sis_fixture::Package inner = fixture({sis_fixture::file(u"!:\\system\\inner.dat", "inner")});
    inner.uid = kEmbeddedUid;
    return bytesText(inner.build().bytes);
}

// A package our makesis made from a description of its own.
std::string packageMadeByMakesis() {
    // Writes two files and a description with CRLF line ends into a temporary folder, then runs
    // makesis there. If makesis fails to start or exits non-zero, the result is an empty string.
    // The output is looked up ignoring case, falling back to "made.sis" as written.
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    writeText(folder / "a.txt", "alpha");
    writeText(folder / "b.exe", std::string("\x7F" "ELF\0\1", 6));
    writeText(folder / "made.pkg", "&EN\r\n#{\"Made\"},(0x0A1B2C3F),3,12,0\r\n"
                                   "\"a.txt\"-\"!:\\system\\apps\\made\\a.txt\"\r\n"
                                   "\"b.exe\"-\"!:\\system\\apps\\made\\b.exe\",FR,RI,RW\r\n");
    const platform::RunOutcome run = platform::runAndWait(kBuiltMakesis, "made.pkg", folder, std::nullopt);
    if (!run.started || run.exitCode != 0) return {};
    return contentOf(platform::findIgnoringCase(folder / "made.sis").value_or(folder / "made.sis"));
}

}  // namespace

// init() gives each slot a fresh program folder, scripted interaction and window, and cleanup()
// takes them down. A test's leftovers never reach the next test.
class CompileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roundTripKeepsEverythingTheWindowShows_data();
    void roundTripKeepsEverythingTheWindowShows();
    void theSaveDialogAsksForAPackageAndCancellingDoesNothing();
    void aMissingMakesisIsSaidInTheMemoAndNothingIsCopied();
    void aFailingMakesisShowsItsErrorsAndLeavesTheChosenPathAlone();
    void aCopyOntoAFullDiskKeepsTheEarlierPackageAndShowsTheBox();
    void aComponentWhoseCopyCannotBeOpenedStopsBeforeTheDescription();
    void aDescriptionThatCannotBeCreatedStopsBeforeMakesis();
    void aTextTheDescriptionCannotCarryStopsBeforeAnythingIsWritten();
    void aCyrillicNameCompilesInTheDesktopsCodePageAsUnderUtf8();

private:
    void openByDialog(const fs::path& package);
    void compileTo(const fs::path& target);
    // Only tests that call this have a makesis in the program folder. The missing-makesis test
    // leaves it out and empties PATH.
    void addMakesis() const { fs::copy_file(kBuiltMakesis, folder_->path() / "makesis"); }

    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedInteraction> interaction_;
    std::unique_ptr<TFormMain> window_;
    fs::path previousCurrent_;
};

// The code page is fixed to UTF-8 for every slot. The current path is saved so cleanup can restore
// it and the round trip can check a compile leaves it unchanged.
void CompileTest::init() {
    platform::setAnsiCodePage("UTF-8");
    previousCurrent_ = fs::current_path();
    folder_ = std::make_unique<TemporaryProgramFolder>();
    interaction_ = std::make_unique<ScriptedInteraction>();
    window_ = std::make_unique<TFormMain>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// The window goes before the interaction it may still use. The current path is restored before the
// program folder is deleted, so it never points into a removed folder.
void CompileTest::cleanup() {
    window_.reset();
    interaction_.reset();
    fs::current_path(previousCurrent_);
    folder_.reset();
}

// The answer is queued before the click, so the open dialog raised by ToolButton1 is answered by
// the scripted interaction.
void CompileTest::openByDialog(const fs::path& package) {
    interaction_->answerOpen(QString::fromStdString(package.string()));
    QTest::mouseClick(window_->ToolButton1, Qt::LeftButton);
}

// ToolButton5 raises the save dialog. An empty path answers it as a cancel, as the cancelling test
// relies on.
void CompileTest::compileTo(const fs::path& target) {
    interaction_->answerSave(QString::fromStdString(target.string()));
    QTest::mouseClick(window_->ToolButton5, Qt::LeftButton);
}

void CompileTest::roundTripKeepsEverythingTheWindowShows_data() {
    QTest::addColumn<QByteArray>("package");
    const auto row = [](const char* name, const std::string& bytes) {
        QTest::newRow(name) << QByteArray::fromStdString(bytes);
    };
    row("a package laid out byte by byte",
        bytesText(fixture({sis_fixture::file(u"!:\\system\\apps\\demo\\demo.app", "app code"),
                           sis_fixture::file(u"!:\\system\\apps\\demo\\demo.rsc", std::string("\0\x01\xFF", 3)),
                           sis_fixture::file(u"c:\\documents\\readme.txt", "")})
                      .build()
                      .bytes));
    row("a package made by our makesis", packageMadeByMakesis());
    // A type-1 record with an empty destination and only a source, the kind the row names a text
    // shown during installation.
    row("a package with a text shown during installation",
        bytesText(fixture({sis_fixture::file(u"!:\\system\\apps\\demo\\demo.app", "app"),
                           record(u"", u"C:\\build\\notice.txt", 1, 1, std::string("\xFF\xFEH\0i\0", 6))})
                      .build()
                      .bytes));
    row("a real package with texts shown during installation",
        contentOf(REAL_FIXTURES_DIR "/sis/FExplorer_1.17.sis"));
    row("the real package the SDK compiler made from its test description",
        contentOf(REAL_FIXTURES_DIR "/sis/test.sis"));
    // Four type-3 records that differ only in their details value, so each value must survive the
    // round trip.
    row("a package with run files",
        bytesText(fixture({record(u"!:\\system\\install.exe", u"C:\\b\\install.exe", 3, 0x000, "i"),
                           record(u"!:\\system\\closed.exe", u"C:\\b\\closed.exe", 3, 0x100, "c"),
                           record(u"!:\\system\\removal.exe", u"C:\\b\\removal.exe", 3, 0x201, "r"),
                           record(u"!:\\system\\both.exe", u"C:\\b\\both.exe", 3, 0x202, "b")})
                      .build()
                      .bytes));
    // A type-4 record with no source and no content.
    row("a package with a file created later",
        bytesText(fixture({record(u"!:\\system\\apps\\demo\\settings.ini", u"", 4, 0, ""),
                           sis_fixture::file(u"!:\\system\\apps\\demo\\demo.app", "app")})
                      .build()
                      .bytes));
    // A type-2 record whose content is a whole package, with kEmbeddedUid as its details.
    row("a package with a component package",
        bytesText(fixture({record(u"", u"C:\\build\\sub.sis", 2, kEmbeddedUid, embeddedPackage()),
                           sis_fixture::file(u"!:\\system\\apps\\demo\\demo.app", "app")})
                      .build()
                      .bytes));
}

// Opens the package, records what is shown, compiles over a stale file at the target, then opens
// the result and compares header, list, entries and copies. The memo starts with makesis's
// "Processing" output, and no box may have appeared.
void CompileTest::roundTripKeepsEverythingTheWindowShows() {
    QFETCH(QByteArray, package);
    addMakesis();
    const fs::path original = folder_->writeFile("in/original.sis", package.toStdString());
    openByDialog(original);
    const Shown before = shownBy(*window_, folder_->tempFolder());
    QVERIFY(!before.list.isEmpty());

    const fs::path target = folder_->path() / "out" / "rebuilt.sis";
    // A file already at the target makes the compile replace an existing package, not just create
    // a new one.
    writeText(target, "an older file in the way");
    compileTo(target);
    QVERIFY2(fs::exists(target), qPrintable(window_->Memo1->toPlainText()));
    QCOMPARE(window_->Memo1->toPlainText().left(10), QString("Processing"));
    QCOMPARE(fs::current_path(), previousCurrent_);

    openByDialog(target);
    const Shown after = shownBy(*window_, folder_->tempFolder());
    QCOMPARE(after.header, before.header);
    QCOMPARE(after.list, before.list);
    QVERIFY(after.entries == before.entries);
    QVERIFY(after.copies == before.copies);
    QCOMPARE(interaction_->boxes().size(), std::size_t(0));
}

// An empty save answer cancels. The dialog must still have been asked once with the sis filter and
// default suffix. No description is written and the memo keeps its earlier text.
void CompileTest::theSaveDialogAsksForAPackageAndCancellingDoesNothing() {
    addMakesis();
    window_->Memo1->setPlainText("earlier output");
    compileTo({});
    QCOMPARE(interaction_->dialogs().size(), std::size_t(1));
    const test_support::DialogRecord& asked = interaction_->dialogs().front();
    QVERIFY(asked.kind == test_support::DialogKind::Save);
    QCOMPARE(asked.filter, QString("sis files|*.sis|All files|*.*"));
    QCOMPARE(asked.defaultSuffix, QString("sis"));
    QVERIFY(!fs::exists(folder_->path() / "pakvue.pkg"));
    QCOMPARE(window_->Memo1->toPlainText(), QString("earlier output"));
}

// With makesis neither in the program folder nor on PATH, the memo gives the reason it cannot
// start. The stale pakvue.sis must not be copied to the target.
void CompileTest::aMissingMakesisIsSaidInTheMemoAndNothingIsCopied() {
    QTemporaryDir emptySearchPath;
    const QByteArray previousPath = qgetenv("PATH");
    qputenv("PATH", emptySearchPath.path().toUtf8());
    writeText(folder_->path() / "pakvue.sis", "left by an earlier compile");
    window_->Memo1->setPlainText("earlier output");

    const fs::path target = folder_->path() / "chosen.sis";
    compileTo(target);
    // PATH is restored before any check, since a failing QCOMPARE returns from the slot early.
    qputenv("PATH", previousPath);

    QCOMPARE(window_->Memo1->toPlainText(), QString("Cannot start makesis: No such file or directory"));
    QVERIFY(!fs::exists(target));
    // The description is written before makesis is started. With nothing opened, it holds only the
    // language line and a header with uid 0 and version 0,0.
    QCOMPARE(contentOf(folder_->path() / "pakvue.pkg"), std::string("&EN\r\n#{\"Pakvue\"},(0x00000000),0,0,0\r\n"));
    QCOMPARE(interaction_->boxes().size(), std::size_t(0));
}

void CompileTest::aFailingMakesisShowsItsErrorsAndLeavesTheChosenPathAlone() {
    addMakesis();
    openByDialog(folder_->writeFile("in/original.sis",
                                    bytesText(fixture({sis_fixture::file(u"!:\\system\\a.dat", "a"),
                                                       sis_fixture::file(u"!:\\system\\b.dat", "b")})
                                                  .build()
                                                  .bytes)));
    const fs::path target = folder_->path() / "chosen.sis";
    compileTo(folder_->path() / "first.sis");
    QVERIFY(fs::exists(folder_->path() / "first.sis"));  // the earlier compile left its package behind

    writeText(target, "keep me");
    // Removing a copy that the description names makes makesis fail on its next run.
    fs::remove(folder_->tempFolder() / "a.dat");
    compileTo(target);

    // makesis's error comes back as a single memo line naming a.dat. The target keeps its old
    // content.
    const QStringList memo = window_->Memo1->toPlainText().split('\n');
    QCOMPARE(memo.size(), 1);
    QVERIFY2(memo[0].contains("error") && memo[0].contains("a.dat"), qPrintable(memo[0]));
    QCOMPARE(contentOf(target), std::string("keep me"));
    QCOMPARE(interaction_->boxes().size(), std::size_t(0));
}

// A 3 MB package onto a 2 MB file system that holds the earlier 100 KB one.
void CompileTest::aCopyOntoAFullDiskKeepsTheEarlierPackageAndShowsTheBox() {
    // Without a mountable tmpfs the test is skipped, not failed.
    test_support::SmallFileSystem small(2 * 1024 * 1024);
    if (!small.mounted()) QSKIP("no tmpfs can be mounted here");
    addMakesis();
    const std::string big = test_support::noiseBytes(3 * 1024 * 1024, 3);
    const auto package = fixture({sis_fixture::file(u"!:\\system\\big.bin", big)}).build();
    openByDialog(folder_->writeFile("in/big.sis", bytesText(package.bytes)));
    const fs::path target = small.root() / "out.sis";
    const std::string earlier = test_support::noiseBytes(100 * 1024, 1);
    writeText(target, earlier);
    // The snapshot taken before the compile must match the one after. No partial file is left, and
    // the earlier 100 KB package is untouched.
    const FolderSnapshot before = snapshotOf(small.root());
    interaction_->answerBox(QMessageBox::Ok);

    compileTo(target);

    QCOMPARE(fs::file_size(target), earlier.size());
    QVERIFY(snapshotOf(small.root()) == before);
    // The error box shows the shared "cannot create file" text for the target with the system's
    // no-space reason. The memo still reports makesis's success, so only the final copy failed.
    QCOMPARE(interaction_->boxTexts(),
             QStringList{platform::ui::cannotCreateFileText(QString::fromStdString(target.string()),
                                                            "No space left on device")});
    QVERIFY(interaction_->boxes().front().icon == platform::ui::BoxIcon::Error);
    QVERIFY2(window_->Memo1->toPlainText().contains("Created pakvue.SIS"), qPrintable(window_->Memo1->toPlainText()));
}

void CompileTest::aComponentWhoseCopyCannotBeOpenedStopsBeforeTheDescription() {
    addMakesis();
    openByDialog(folder_->writeFile(
        "in/original.sis",
        bytesText(fixture({record(u"", u"C:\\build\\sub.sis", 2, kEmbeddedUid, embeddedPackage())}).build().bytes)));
    // With the component's copy gone, the compile stops with an error box naming sub.sis. It stops
    // before pakvue.pkg is written and before the memo changes.
    fs::remove(folder_->tempFolder() / "sub.sis");
    window_->Memo1->setPlainText("earlier output");
    interaction_->answerBox(QMessageBox::Ok);

    const fs::path target = folder_->path() / "chosen.sis";
    compileTo(target);

    QCOMPARE(interaction_->boxes().size(), std::size_t(1));
    QVERIFY(interaction_->boxes().front().icon == platform::ui::BoxIcon::Error);
    QVERIFY2(interaction_->boxes().front().text.contains("sub.sis"), qPrintable(interaction_->boxes().front().text));
    QVERIFY(!fs::exists(folder_->path() / "pakvue.pkg"));
    QVERIFY(!fs::exists(target));
    QCOMPARE(window_->Memo1->toPlainText(), QString("earlier output"));
}

void CompileTest::aDescriptionThatCannotBeCreatedStopsBeforeMakesis() {
    addMakesis();
    // A folder occupying the description's path makes creating it fail. The box names pakvue.pkg,
    // makesis never runs, and the memo keeps its earlier text.
    fs::create_directory(folder_->path() / "pakvue.pkg");
    window_->Memo1->setPlainText("earlier output");
    interaction_->answerBox(QMessageBox::Ok);

    compileTo(folder_->path() / "chosen.sis");

    QCOMPARE(interaction_->boxes().size(), std::size_t(1));
    QVERIFY2(interaction_->boxes().front().text.contains("pakvue.pkg"), qPrintable(interaction_->boxes().front().text));
    QCOMPARE(window_->Memo1->toPlainText(), QString("earlier output"));
    QVERIFY(!fs::exists(folder_->path() / "chosen.sis"));
}

void CompileTest::aTextTheDescriptionCannotCarryStopsBeforeAnythingIsWritten() {
    addMakesis();
    const fs::path package = folder_->path() / "in.sis";
    // A destination holding double quotes and CR LF. The box shows CR and LF as <CR><LF>, and
    // neither the description nor a package is written.
    const auto bytes = fixture({record(u"!:\\q.txt\",FF\r\n\"/etc/passwd\"-\"!:\\x", u"", 0, 0, "q")}).build().bytes;
    writeText(package, std::string(bytes.begin(), bytes.end()));
    openByDialog(package);
    window_->Memo1->setPlainText("earlier output");
    interaction_->answerBox(QMessageBox::Ok);

    compileTo(folder_->path() / "chosen.sis");

    QCOMPARE(interaction_->boxTexts(),
             QStringList{"The package cannot be compiled: the item \"!:\\q.txt\",FF<CR><LF>\"/etc/passwd\"-\"!:\\x\" "
                         "holds a double quote, which a package description cannot carry."});
    QVERIFY(!fs::exists(folder_->path() / "pakvue.pkg"));
    QVERIFY(!fs::exists(folder_->path() / "pakvue.sis"));
    QCOMPARE(window_->Memo1->toPlainText(), QString("earlier output"));
}

// The desktop's locale chooses the code page the description is written in, and makesis, run with an
// otherwise empty environment, reads it in the same one: the package is the one a UTF-8 desktop makes.
void CompileTest::aCyrillicNameCompilesInTheDesktopsCodePageAsUnderUtf8() {
    // Skipped when the cp1251 locale cannot be made here. Edit4 is retyped so the header name,
    // written in the description's #{...} line, holds non-ASCII letters.
    const test_support::MadeLocale& cp1251 = test_support::russianCp1251Locale();
    if (!cp1251.failure.isEmpty()) QSKIP(qPrintable(cp1251.failure));
    addMakesis();
    openByDialog(folder_->writeFile(
        "in/original.sis",
        bytesText(fixture({sis_fixture::file(u"!:\\system\\apps\\тема\\тема.txt", "text")}).build().bytes)));
    window_->Edit4->clear();
    test_support::typeInto(window_->Edit4, QStringLiteral("Тема"));

    struct Compiled {
        std::string description;
        std::string package;
        QString memo;
    };
    // Both compiles write the same pakvue.pkg. Reading it straight after each compile keeps that
    // run's description. The locale applies only while LocaleInForce lives.
    const auto compileUnder = [this](const auto& locale, const char* target) {
        const test_support::LocaleInForce inForce(locale);
        platform::setAnsiCodePage({});  // read from the locale now in force, as a program starting in it does
        compileTo(folder_->path() / target);
        return Compiled{contentOf(folder_->path() / "pakvue.pkg"), contentOf(folder_->path() / target),
                        window_->Memo1->toPlainText()};
    };
    const Compiled utf8 = compileUnder(std::string("C.UTF-8"), "utf8.sis");
    const Compiled codePage = compileUnder(cp1251, "cp1251.sis");

    QVERIFY2(utf8.memo.contains("Created pakvue.SIS"), qPrintable(utf8.memo));
    QVERIFY2(codePage.memo.contains("Created pakvue.SIS"), qPrintable(codePage.memo));
    QVERIFY(utf8.description.find("#{\"Тема\"}") != std::string::npos);
    // Under cp1251 the name must appear encoded in that code page, not as UTF-8 bytes.
    QVERIFY(codePage.description.find("#{\"\xD2\xE5\xEC\xE0\"}") != std::string::npos);
    QVERIFY(!utf8.package.empty());
    // makesis reads each description in the code page it was written in, so both runs must give
    // the same package bytes.
    QVERIFY(codePage.package == utf8.package);
    QCOMPARE(interaction_->boxes().size(), std::size_t(0));
}

QTEST_MAIN(CompileTest)
#include "compile_test.moc"
