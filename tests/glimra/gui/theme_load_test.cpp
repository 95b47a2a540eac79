// "Загр. тему": the package inspector, started on a theme package, leaves the package's files in its
// temporary folder; the theme's seven files come back into the work folder as they were built, the
// inspector is not left running and the temporary folder is removed. A slow stand-in of the inspector
// shows that nothing is missed when the copies come slowly or after a quiet spell.

#include "glimra/core/theme_load.h"
#include "glimra/core/theme_unpack.h"
#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/tab_page.h"
#include "platform/bitmap/bitmap.h"
#include "platform/core/files.h"
#include "platform/core/folder_mark.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"
#include "support/core/child_processes.h"
#include "support/core/folder_snapshot.h"
#include "support/program_folder.h"
#include "support/core/recording_editor.h"
#include "support/scripted_interaction.h"
#include "theme_package_fixture.h"
#include "glimra_window_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, platform::Bytes>;

using theme_package_fixture::kIconFiles;
using theme_package_fixture::kThemeParts;
using theme_package_fixture::writeText;

// A file that cannot be read yields empty bytes, so a missing file compares equal to an empty one
// and to any other missing file.
platform::Bytes bytesOf(const fs::path& file) {
    auto bytes = platform::readWholeFile(file);
    return bytes ? *bytes : platform::Bytes{};
}

// Every picture the five theme parts unpack into, and the two icon files of the build folder.
Files themePictures(const fs::path& work) {
    // Keys are "folder/name", so pictures of the same name in Avkon, Signal and Menu stay apart;
    // directory_iterator throws if one of these folders is absent.
    Files files;
    for (const char* folder : {"Avkon", "Signal", "Menu"}) {
        for (const auto& entry : fs::directory_iterator(work / folder)) {
            files[std::string(folder) + "/" + entry.path().filename().string()] = bytesOf(entry.path());
        }
    }
    // These nine keys are always present, because an absent file is stored as empty bytes, so
    // differences() reports such a file only when its content differs.
    for (const char* name : {"SplashTop.bmp", "Top1.bmp", "Top2.bmp", "Top3.bmp", "Top4.bmp", "Back.bmp", "About.bmp",
                             "SIS/xxMenu.aif", "SIS/xxAppCtrl.aif"}) {
        files[name] = bytesOf(work / name);
    }
    return files;
}

// The names whose bytes differ, or that stand in only one of the two.
QStringList differences(const Files& got, const Files& expected) {
    // Two passes: the first names each expected entry that is absent or has other bytes, and the
    // second names entries found only in got. A name with changed bytes therefore appears once.
    // For example, expected {a, b} and got {b', c} gives "a b c".
    QStringList names;
    for (const auto& [name, bytes] : expected) {
        auto it = got.find(name);
        if (it == got.end() || it->second != bytes) names << QString::fromStdString(name);
    }
    for (const auto& [name, bytes] : got) {
        if (!expected.count(name)) names << QString::fromStdString(name);
    }
    return names;
}

// Overwrites a work picture with a single colour, so that a load must bring back the built bytes
// for the comparison to pass.
void writeSolidPicture(const fs::path& file, int width, int height, platform::Rgb colour) {
    platform::Bitmap(width, height, colour).save(file);
}

// The children of this process that still exist, reaped or not.
int childProcesses() { return static_cast<int>(childrenOf(::getpid()).size()); }

}  // namespace

// QtTest runs each private slot as a test, with init() before it and cleanup() after it. Every
// test gets a new temporary program folder and builds its window through openWindow().
class ThemeLoadTest : public QObject {
    Q_OBJECT

private slots:
    // The current folder is saved so cleanup() can restore it, and the work folder path is derived
    // from the new program folder each time.
    void init() {
        startFolder_ = fs::current_path();
        programFolder_ = std::make_unique<test_support::TemporaryProgramFolder>();
        workFolder_ = programFolder_->windowsFolder() / "Temp" / "WorkDir";
    }

    void cleanup() {
        window_.reset();
        interaction_.reset();
        fs::current_path(startFolder_);
        programFolder_.reset();
        ::unsetenv("STANDIN_RECORD");
        ::unsetenv("STANDIN_SOURCE");
        ::unsetenv("STANDIN_PAUSE_MS");
        ::unsetenv("STANDIN_STAY");
        ::unsetenv("STANDIN_QUIET_MS");
        ::unsetenv("STANDIN_FINISHED_AFTER");
    }

    // Builds a theme through the window, records what its parts unpack into, spoils several
    // pictures and the strip box, then loads the package with the real inspector and expects every
    // recorded picture back.
    void aBuiltThemeComesBackAsBuilt() {
        installProgram(PAKVUE_EXECUTABLE, "pakvue");
        openWindow();
        theme_package_fixture::addSessionPictures(form_->Work);
        form_->ThemeNameEdit->setText(QStringLiteral("Theme"));
        form_->FileNameEdit->setText(QStringLiteral("theme"));
        // The answer must be queued before the click, because the build's box is answered from
        // this queue.
        interaction_->answerBox(QMessageBox::Ok);
        QTest::mouseClick(form_->BuildButton, Qt::LeftButton);
        QCOMPARE(interaction_->boxTexts(), QStringList{QStringLiteral("SIS файл создан")});
        // Clears the build's box, so the later boxes().empty() check sees only what the load
        // shows.
        interaction_->forgetRecords();
        const fs::path package = programFolder_->path() / "theme.sis";
        const Files built = unpackedAsBuilt();

        // Each of these pictures, the changed icon file and the ticked box must be undone by the
        // load. The 175-wide Back.bmp differs from the built 176-wide one.
        writeSolidPicture(workFolder_ / "Avkon" / "000.bmp", 5, 5, {255, 0, 0});
        writeSolidPicture(workFolder_ / "Signal" / "003.bmp", 5, 5, {0, 255, 0});
        writeSolidPicture(workFolder_ / "Menu" / "010.bmp", 5, 5, {0, 0, 255});
        writeSolidPicture(workFolder_ / "Top1.bmp", 176, 68, {18, 52, 86});
        writeSolidPicture(workFolder_ / "Back.bmp", 175, 132, {101, 67, 33});
        writeText(workFolder_ / "SIS" / "xxMenu.aif", "changed");
        form_->BottomStripsCheck->setChecked(true);

        loadTheme(package);

        // An empty joined string means no name differs; on failure the message lists the names.
        QCOMPARE(differences(themePictures(workFolder_), built).join(' '), QString());
        QVERIFY(!form_->BottomStripsCheck->isChecked());  // the built background is 176 wide
        QVERIFY(!fs::exists(programFolder_->tempFolder()));
        QCOMPARE(childProcesses(), 0);
        QVERIFY(interaction_->boxes().empty());
    }

    void aSlowInspectorStillHandsOverEveryFile() {
        installProgram(SLOW_PAKVUE_EXECUTABLE, "Pakvue.exe");
        openWindow();
        const fs::path source = stageThemeFiles();
        ::setenv("STANDIN_PAUSE_MS", "120", 1);  // seven files, each a while after the one before
        ::setenv("STANDIN_STAY", "1", 1);

        loadTheme(programFolder_->path() / "theme.sis");

        // Each part is compared at the top of the work folder and each icon under SIS. Because the
        // source files exist, a copy that never arrives reads as empty and fails.
        for (const char* part : kThemeParts) QVERIFY2(bytesOf(workFolder_ / part) == bytesOf(source / part), part);
        for (const char* icon : kIconFiles)
            QVERIFY2(bytesOf(workFolder_ / "SIS" / icon) == bytesOf(source / icon), icon);
        QVERIFY(!fs::exists(programFolder_->tempFolder()));
        QCOMPARE(childProcesses(), 0);
    }

    // The inspector can be quiet for a while before it writes anything (working out the copies' names),
    // and its open can finish without some of the seven files: the wait ends when the open is marked
    // finished, never on a quiet folder alone.
    void theWaitEndsWhenTheInspectorsOpenHasFinished_data() {
        QTest::addColumn<QString>("finishedAfter");
        QTest::addColumn<bool>("iconsTaken");
        QTest::newRow("a quiet spell before the first copy") << QStringLiteral("7") << true;
        QTest::newRow("an open finished without the icon files") << QStringLiteral("5") << false;
    }

    void theWaitEndsWhenTheInspectorsOpenHasFinished() {
        QFETCH(QString, finishedAfter);
        QFETCH(bool, iconsTaken);
        // The finished mark is kept as an extended attribute, so a file system without them cannot
        // run this test.
        if (!platform::keepsFolderMarks(programFolder_->path())) QSKIP("this file system keeps no extended attributes");
        installProgram(SLOW_PAKVUE_EXECUTABLE, "Pakvue.exe");
        openWindow();
        const fs::path source = stageThemeFiles();
        // The icon files are pre-filled with "kept", so a run whose icons are not taken still
        // finds these bytes afterwards.
        for (const char* icon : kIconFiles) writeText(workFolder_ / "SIS" / icon, "kept");
        // Twice the quiet time that once ended the wait; the icon files, when not counted in, come after it.
        ::setenv("STANDIN_QUIET_MS", "1000", 1);
        ::setenv("STANDIN_FINISHED_AFTER", finishedAfter.toStdString().c_str(), 1);
        ::setenv("STANDIN_STAY", "1", 1);

        loadTheme(programFolder_->path() / "theme.sis");

        for (const char* part : kThemeParts) QVERIFY2(bytesOf(workFolder_ / part) == bytesOf(source / part), part);
        for (const char* icon : kIconFiles) {
            // These bytes are the "kept" text written above.
            const platform::Bytes expected = iconsTaken ? bytesOf(source / icon) : platform::Bytes{'k', 'e', 'p', 't'};
            QVERIFY2(bytesOf(workFolder_ / "SIS" / icon) == expected, icon);
        }
        QCOMPARE(childProcesses(), 0);
    }

    // The third name holds quotes, a backslash, "$", ";" and backticks. A shell would split or
    // expand them, so the path must reach the inspector unchanged as one argument.
    void thePackagePathReachesTheInspectorAsOneArgument_data() {
        QTest::addColumn<QString>("programSubFolder");
        QTest::addColumn<QString>("packageName");
        QTest::newRow("plain folder, plain name") << QString() << QStringLiteral("theme.sis");
        QTest::newRow("program folder with a blank") << QStringLiteral("my programs") << QStringLiteral("theme.sis");
        QTest::newRow("package path with blanks and quotes")
            << QString() << QStringLiteral("my \"best\" theme \\\" $x;`id`.sis");
    }

    void thePackagePathReachesTheInspectorAsOneArgument() {
        QFETCH(QString, programSubFolder);
        QFETCH(QString, packageName);
        fs::path folder = programFolder_->path();
        // For the row with a subfolder, the program folder becomes that subfolder, whose name
        // contains a blank. The inspector is installed there as well.
        if (!programSubFolder.isEmpty()) {
            folder /= programSubFolder.toStdString();
            fs::create_directories(folder);
            platform::setProgramFolder(folder);
        }
        installProgram(SLOW_PAKVUE_EXECUTABLE, "Pakvue.exe", folder);
        openWindow();
        const fs::path record = programFolder_->path() / "arguments";
        ::setenv("STANDIN_RECORD", record.c_str(), 1);
        const fs::path package = programFolder_->path() / packageName.toStdString();
        writeText(package, "not looked at");

        loadTheme(package);

        const platform::Bytes arguments = bytesOf(record);
        QCOMPARE(std::string(arguments.begin(), arguments.end()), package.string() + '\0');
        // No TEMP folder may remain beside the inspector after the load.
        QVERIFY(!fs::exists(folder / "TEMP"));
    }

    // The button's enabled state is set when the SIS page is drawn. It stays disabled with no file
    // and with a folder of the inspector's name, and becomes enabled with a file named "PAKVUE",
    // so the name is matched regardless of letter case.
    void theButtonFollowsTheInspectorsFile() {
        openWindow();
        drawSisPage();
        QVERIFY(!form_->LoadThemeButton->isEnabled());

        fs::create_directory(programFolder_->path() / "Pakvue.exe");
        drawSisPage();
        QVERIFY(!form_->LoadThemeButton->isEnabled());
        fs::remove(programFolder_->path() / "Pakvue.exe");

        installProgram(SLOW_PAKVUE_EXECUTABLE, "PAKVUE");
        drawSisPage();
        QVERIFY(form_->LoadThemeButton->isEnabled());

        // Gone between the drawing and the click: the box, and nothing else. (A press repaints the page
        // and so disables the button; the keyboard's click comes before any repaint.)
        fs::remove(programFolder_->path() / "PAKVUE");
        interaction_->answerBox(QMessageBox::Ok);
        form_->LoadThemeButton->click();
        QCOMPARE(interaction_->boxTexts(),
                 QStringList{QStringLiteral("Поместите файл Pakvue.exe в директорию с программой")});
        // The warning uses the window's title, and because no open dialog is recorded, the load
        // stops before asking for a package.
        QCOMPARE(interaction_->boxes()[0].title, form_->Window->windowTitle());
        QVERIFY(interaction_->boxes()[0].icon == platform::ui::BoxIcon::Warning);
        QVERIFY(interaction_->dialogs().empty());
    }

    // 200 'x' bytes are not a package. The real inspector must leave every picture as it was, show
    // no box, leave no child running and remove the temporary folder.
    void aFileThatIsNoPackageChangesNothing() {
        installProgram(PAKVUE_EXECUTABLE, "pakvue");
        openWindow();
        const Files before = themePictures(workFolder_);
        const fs::path notAPackage = programFolder_->path() / "photo.sis";
        writeText(notAPackage, std::string(200, 'x'));

        loadTheme(notAPackage);

        QCOMPARE(differences(themePictures(workFolder_), before), QStringList{});
        QVERIFY(interaction_->boxes().empty());
        QCOMPARE(childProcesses(), 0);
        QVERIFY(!fs::exists(programFolder_->tempFolder()));
    }

    // A second package that lacks some files must leave the work copies of those files from the
    // first load unchanged.
    void aPackageWithoutSomeFilesKeepsWhatTheWorkFolderHas() {
        installProgram(SLOW_PAKVUE_EXECUTABLE, "Pakvue.exe");
        openWindow();
        const fs::path source = stageThemeFiles();
        loadTheme(programFolder_->path() / "theme.sis");
        const Files first = themePictures(workFolder_);

        // The second package lacks the icon files and EidPic.mbm, and brings another Avkon.mbm.
        for (const char* gone : {"xxMenu.aif", "xxAppCtrl.aif", "EidPic.mbm"}) fs::remove(source / gone);
        // AvkonEx.mbm is copied over Avkon.mbm so the second Avkon.mbm differs from the first, and
        // the check below can see that it was taken.
        fs::copy_file(workFolder_ / "AvkonEx.mbm", source / "Avkon.mbm", fs::copy_options::overwrite_existing);
        // Read before the second load, because the check expects this exact content to survive it.
        const platform::Bytes eidPic = bytesOf(workFolder_ / "EidPic.mbm");
        loadTheme(programFolder_->path() / "theme.sis");

        QVERIFY(bytesOf(workFolder_ / "Avkon.mbm") == bytesOf(source / "Avkon.mbm"));
        QVERIFY(bytesOf(workFolder_ / "EidPic.mbm") == eidPic);
        const Files second = themePictures(workFolder_);
        // The icons, Top1.bmp and SplashTop.bmp must equal their state after the first load.
        for (const char* kept : {"SIS/xxMenu.aif", "SIS/xxAppCtrl.aif", "Top1.bmp", "SplashTop.bmp"})
            QVERIFY2(second.at(kept) == first.at(kept), kept);
        QVERIFY(!fs::exists(programFolder_->tempFolder()));
    }

    // The clean-up removes regular files from the temporary folder but leaves a subfolder and its
    // contents; the temporary folder itself therefore remains.
    void aSubFolderInTheTemporaryFolderStays() {
        installProgram(SLOW_PAKVUE_EXECUTABLE, "Pakvue.exe");
        openWindow();
        stageThemeFiles();
        fs::create_directories(programFolder_->tempFolder() / "sub");
        writeText(programFolder_->tempFolder() / "sub" / "kept.txt", "kept");

        loadTheme(programFolder_->path() / "theme.sis");

        QVERIFY(fs::exists(programFolder_->tempFolder() / "sub" / "kept.txt"));
        int files = 0;
        // Only regular files are counted, so the remaining "sub" folder does not count.
        for (const auto& entry : fs::directory_iterator(programFolder_->tempFolder()))
            files += entry.is_regular_file() ? 1 : 0;
        QCOMPARE(files, 0);
    }

    // The inspector never gets as far as putting a real folder in place of a linked "TEMP": the clean-up
    // removes the link and leaves every file it leads to as it was.
    void aLinkedTemporaryFolderGoesWithoutTouchingWhatItLeadsTo_data() {
        // The "temp" row checks that a link spelt in lower case is also found and removed.
        QTest::addColumn<bool>("inspectorStarts");
        QTest::addColumn<QString>("linkName");
        QTest::newRow("an inspector that cannot start") << false << QStringLiteral("TEMP");
        QTest::newRow("an inspector that ends before it opens the package") << true << QStringLiteral("TEMP");
        QTest::newRow("the link spelt in other letters") << true << QStringLiteral("temp");
    }

    // The inspector is either a script whose interpreter does not exist, so it fails to start, or
    // a recording editor that ends without opening the package.
    void aLinkedTemporaryFolderGoesWithoutTouchingWhatItLeadsTo() {
        QFETCH(bool, inspectorStarts);
        QFETCH(QString, linkName);
        const fs::path inspector = programFolder_->path() / "Pakvue.exe";
        if (inspectorStarts) {
            test_support::installRecordingEditor(inspector);
        } else {
            writeText(inspector, "#!/no/such/interpreter\n");
            // The execute bit makes the failure come from the missing interpreter, not from
            // missing permission.
            fs::permissions(inspector, fs::perms::owner_exec, fs::perm_options::add);
        }
        // Holds the files the link leads to; QTemporaryDir removes them when the test ends.
        QTemporaryDir outsideRoot;
        const fs::path outside = outsideRoot.path().toStdString();
        for (const char* name : {"holiday.jpg", "notes.txt", "letters/to mother.txt"}) {
            fs::create_directories((outside / name).parent_path());
            writeText(outside / name, name);
        }
        const fs::path link = programFolder_->path() / linkName.toStdString();
        fs::create_directory_symlink(outside, link);
        const fs::path package = programFolder_->path() / "theme.sis";
        writeText(package, "not looked at");
        openWindow();
        const FolderSnapshot before = snapshotOf(outside);

        loadTheme(package);

        QCOMPARE(snapshotOf(outside), before);
        // symlink_status looks at the link itself; exists() on the plain path would follow the
        // link to the outside folder, which still exists.
        QVERIFY(!fs::exists(fs::symlink_status(link)));
        QVERIFY(interaction_->boxes().empty());
        QCOMPARE(childProcesses(), 0);
    }

private:
    // The built executable is copied under the given name, replacing any earlier copy. With no
    // folder given, it goes into the program folder.
    void installProgram(const char* built, const char* name, fs::path folder = {}) {
        if (folder.empty()) folder = programFolder_->path();
        fs::copy_file(built, folder / name, fs::copy_options::overwrite_existing);
    }

    // Each call creates a fresh interaction, so its records start empty. form_ points into window_
    // and is valid only while window_ lives.
    void openWindow() {
        interaction_ = std::make_unique<test_support::ScriptedInteraction>();
        form_ = glimra_window_fixture::openWindow(window_);
    }

    // repaint() paints at once, so the button's state is up to date when the next line reads it.
    void drawSisPage() {
        form_->MainTabControl->setCurrentWidget(form_->SisPage);
        form_->SisPage->repaint();
    }

    // Queues the package path as the open dialog's answer before the click, then checks the filter
    // of the last dialog shown.
    void loadTheme(const fs::path& package) {
        drawSisPage();
        QVERIFY(form_->LoadThemeButton->isEnabled());
        interaction_->answerOpen(QString::fromStdString(package.string()));
        QTest::mouseClick(form_->LoadThemeButton, Qt::LeftButton);
        QCOMPARE(interaction_->dialogs().back().filter, QStringLiteral("SIS File (*.sis)|*.sis"));
    }

    // Throws if the build fails; the parts and icon files stay in the work folder's SIS folder.
    fs::path buildThemePackage() { return theme_package_fixture::buildThemePackage(form_->Work); }

    // The pictures the built parts unpack into, found without the inspector: the parts put in place by hand.
    Files unpackedAsBuilt() {
        // Puts the built parts where a load would leave them and unpacks them directly, giving the
        // expected pictures without the inspector.
        for (const char* part : kThemeParts)
            fs::copy_file(workFolder_ / "SIS" / part, workFolder_ / part, fs::copy_options::overwrite_existing);
        glimra::UnpackThemeBitmaps(form_->Work, false, true);
        return themePictures(workFolder_);
    }

    // The seven files the slow stand-in hands over, taken from a theme built in the work folder.
    fs::path stageThemeFiles() {
        buildThemePackage();
        const fs::path source = programFolder_->path() / "standin-source";
        fs::create_directories(source);
        for (const char* part : kThemeParts) fs::copy_file(workFolder_ / "SIS" / part, source / part);
        for (const char* icon : kIconFiles) fs::copy_file(workFolder_ / "SIS" / icon, source / icon);
        ::setenv("STANDIN_SOURCE", source.c_str(), 1);
        return source;
    }

    fs::path startFolder_;
    fs::path workFolder_;
    std::unique_ptr<test_support::TemporaryProgramFolder> programFolder_;
    std::unique_ptr<test_support::ScriptedInteraction> interaction_;
    // Owned by window_; cleanup() resets window_, after which this pointer must not be used.
    glimra::TForm1* form_ = nullptr;
    std::unique_ptr<glimra::GlimraWindow> window_;
};

// Creates the application object and runs every private slot as a test.
QTEST_MAIN(ThemeLoadTest)
#include "theme_load_test.moc"
