// The window's create and close handlers: the first start fills the work folder through the carried
// bmconv, closing the window removes it again, and a command file that cannot be written shows the
// run-time box and ends only the create handler. One running Glimra owns its work folder: the owner here
// is the real program in a process of its own, and the second start is this test's, the program's own
// start run in this process so that its box can be read. A second start on the owner's work folder
// leaves every file of it as it was and says why; one on another Windows folder starts beside it; once
// the owner is killed, the next start goes ahead; a window whose folder was moved or deleted while it ran
// leaves the folder a later Glimra claimed under the name when it closes.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "platform/bitmap/bitmap.h"
#include "support/core/folder_snapshot.h"
#include "support/program_folder.h"
#include "support/scripted_interaction.h"
#include "glimra_window_fixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

int filesIn(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
    return count;
}

const QString kAlreadyRunning = QStringLiteral("Glimra с этой рабочей папкой уже запущена");
const QString kCaption = QStringLiteral("Siemens Glimra v1.12");

fs::path workFolderOf(const fs::path& windowsFolder) { return windowsFolder / "Temp" / "WorkDir"; }

// The real program, started offscreen from a program folder of its own on the Windows folder given, as a
// user starts it; ended with SIGKILL, as a program that was killed.
class RunningGlimra {
public:
    RunningGlimra(const fs::path& programFolder, const fs::path& windowsFolder) : windowsFolder_(windowsFolder) {
        fs::create_directories(programFolder);
        fs::copy_file(GLIMRA_EXECUTABLE, programFolder / "glimra");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("WINDIR"), QString::fromStdString(windowsFolder.string()));
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(QString::fromStdString(programFolder.string()));
        process_.start(QString::fromStdString((programFolder / "glimra").string()), {});
    }
    ~RunningGlimra() { kill(); }
    RunningGlimra(const RunningGlimra&) = delete;
    RunningGlimra& operator=(const RunningGlimra&) = delete;

    bool running() const { return process_.state() == QProcess::Running; }

    void kill() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished();
    }

    // Waits until its work folder holds the unpacked default theme and the desktop top and strip its
    // painters write, and nothing in it has changed for a while; false when that never came.
    bool settled() {
        const fs::path work = workFolderOf(windowsFolder_);
        FolderSnapshot last;
        QElapsedTimer unchanged;
        return QTest::qWaitFor(
            [&] {
                if (!running() || !fs::exists(work / "Temp1.bmp")) return false;
                FolderSnapshot now = snapshotOf(work);
                if (now != last || !unchanged.isValid()) {
                    last = std::move(now);
                    unchanged.start();
                }
                return unchanged.elapsed() >= 300;
            },
            20000);
    }

private:
    fs::path windowsFolder_;
    QProcess process_;
};

}  // namespace

class WorkFolderWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        startFolder_ = fs::current_path();
        programFolder_ = std::make_unique<test_support::TemporaryProgramFolder>();
        workFolder_ = programFolder_->windowsFolder() / "Temp" / "WorkDir";
    }

    void cleanup() {
        window_.reset();
        fs::current_path(startFolder_);
        programFolder_.reset();
    }

    void firstStartFillsTheWorkFolderAndClosingRemovesIt() {
        QVERIFY(!fs::exists(workFolder_));
        openWindow();

        QCOMPARE(form_->Work.path(), workFolder_);
        QCOMPARE(filesIn(workFolder_ / "Avkon"), 508);
        QCOMPARE(filesIn(workFolder_ / "Signal"), 12);
        QCOMPARE(filesIn(workFolder_ / "Menu"), 24);
        QVERIFY(fs::is_directory(workFolder_ / "SIS"));
        for (const char* file : {"SplashTop.bmp", "Avkon.mbm", "AvkonEx.mbm", "menu_folders.mbm", "bmconv.exe", "com.txt"})
            QVERIFY2(fs::is_regular_file(workFolder_ / file), file);

        QVERIFY(window_->close());
        QVERIFY(!fs::exists(workFolder_));
        QVERIFY(fs::exists(programFolder_->windowsFolder() / "Temp"));
    }

    void closingRemovesTheWorkFolderWithItsBuildFolderAndLeavesTheCurrentFolder() {
        openWindow();
        fs::copy_file(workFolder_ / "Avkon.mbm", workFolder_ / "SIS" / "Avkon.mbm");

        QVERIFY(window_->close());
        QVERIFY(!fs::exists(workFolder_));
        QCOMPARE(fs::current_path(), startFolder_);
    }

    void aCommandFileThatCannotBeWrittenShowsTheRuntimeBoxAndTheWindowGoesOn() {
        fs::create_directories(workFolder_ / "com.txt");
        test_support::ScriptedInteraction interaction;
        interaction.answerBox(QMessageBox::Ok);

        openWindow();

        QCOMPARE(interaction.boxes().size(), std::size_t{1});
        QCOMPARE(interaction.boxes()[0].text, QStringLiteral("Runtime error 5"));
        QCOMPARE(interaction.boxes()[0].title, QStringLiteral("Error"));
        QVERIFY(interaction.boxes()[0].icon == platform::ui::BoxIcon::Error);
        QCOMPARE(filesIn(workFolder_ / "Avkon"), 0);
        QVERIFY(window_->isVisible());
        QVERIFY(window_->close());
    }

    void aSecondStartBesideARunningGlimra_data() {
        QTest::addColumn<QString>("windowsFolder");  // of the second start, relative to the program folder
        QTest::addColumn<bool>("refused");
        QTest::newRow("on the same Windows folder it touches nothing and says so") << QStringLiteral("first-windows")
                                                                                    << true;
        QTest::newRow("on the same Windows folder through a link likewise") << QStringLiteral("linked-windows") << true;
        QTest::newRow("on another Windows folder it starts side by side") << QStringLiteral("windows") << false;
    }
    void aSecondStartBesideARunningGlimra() {
        QFETCH(QString, windowsFolder);
        QFETCH(bool, refused);
        const fs::path firstWindows = programFolder_->path() / "first-windows";
        fs::create_directories(firstWindows);
        fs::create_directory_symlink(firstWindows, programFolder_->path() / "linked-windows");
        RunningGlimra first(programFolder_->path() / "first", firstWindows);
        QVERIFY2(first.settled(), "the first Glimra never finished filling its work folder");
        // The first window's theme is its own: a picture changed in an outside editor.
        QVERIFY(platform::Bitmap(8, 8, {1, 2, 3}).save(workFolderOf(firstWindows) / "Avkon" / "000.bmp"));
        const FolderSnapshot before = snapshotOf(workFolderOf(firstWindows));

        const fs::path secondWindows = programFolder_->path() / windowsFolder.toStdString();
        qputenv("WINDIR", QByteArray::fromStdString(secondWindows.string()));
        test_support::ScriptedInteraction interaction;
        if (refused) interaction.answerBox(QMessageBox::Ok);
        std::unique_ptr<glimra::GlimraWindow> second = glimra::StartGlimra();

        if (refused) {
            QVERIFY(!second);
            QCOMPARE(interaction.boxes().size(), std::size_t{1});
            QCOMPARE(interaction.boxes()[0].text, kAlreadyRunning);
            QCOMPARE(interaction.boxes()[0].title, kCaption);
            QVERIFY(interaction.boxes()[0].icon == platform::ui::BoxIcon::Warning);
        } else {
            QVERIFY(second);
            QVERIFY(interaction.boxes().empty());
            QCOMPARE(filesIn(workFolderOf(secondWindows) / "Avkon"), 508);
            second->show();
            QVERIFY(second->close());
            QVERIFY(!fs::exists(workFolderOf(secondWindows)));
        }
        QVERIFY(first.running());
        const FolderSnapshot after = snapshotOf(workFolderOf(firstWindows));
        QCOMPARE(after.size(), before.size());
        QVERIFY(after == before);
    }

    void aKilledGlimraLeavesNothingThatBlocksTheNextStart() {
        RunningGlimra first(programFolder_->path() / "first", programFolder_->windowsFolder());
        QVERIFY2(first.settled(), "the first Glimra never finished filling its work folder");
        first.kill();

        test_support::ScriptedInteraction interaction;  // a box would fail the test
        fs::remove(workFolder_ / "Avkon" / "000.bmp");
        std::unique_ptr<glimra::GlimraWindow> next = glimra::StartGlimra();
        QVERIFY(next);
        QVERIFY(fs::is_regular_file(workFolder_ / "Avkon" / "000.bmp"));
        next->show();
        QVERIFY(next->close());
        QVERIFY(!fs::exists(workFolder_));
    }

    // The user moves or removes this window's work folder while it runs and starts a second Glimra, which
    // claims a new folder under the name; closing this window then leaves that folder, every entry of it,
    // and the moved one as they are. With nothing done to it, closing removes its own folder.
    void closingLeavesAFolderPutUnderTheWorkFoldersName_data() {
        QTest::addColumn<QString>("done");  // to this window's work folder while it runs
        QTest::newRow("nothing done, closing removes its own folder") << QString();
        QTest::newRow("renamed, the second Glimra's folder and the renamed one stay") << QStringLiteral("renamed");
        QTest::newRow("deleted, the second Glimra's folder stays") << QStringLiteral("deleted");
    }
    void closingLeavesAFolderPutUnderTheWorkFoldersName() {
        QFETCH(QString, done);
        openWindow();
        const fs::path renamed = workFolder_.parent_path() / "WorkDir.old";
        if (done == "renamed") fs::rename(workFolder_, renamed);
        if (done == "deleted") fs::remove_all(workFolder_);
        if (done.isEmpty()) {
            QVERIFY(window_->close());
            QVERIFY(!fs::exists(workFolder_));
            return;
        }
        RunningGlimra second(programFolder_->path() / "second", programFolder_->windowsFolder());
        QVERIFY2(second.settled(), "the second Glimra never finished filling its work folder");
        const FolderSnapshot before = snapshotOf(workFolder_);
        const FolderSnapshot renamedBefore = done == "renamed" ? snapshotOf(renamed) : FolderSnapshot{};

        QVERIFY(window_->close());

        QVERIFY(second.running());
        const FolderSnapshot after = fs::exists(workFolder_) ? snapshotOf(workFolder_) : FolderSnapshot{};
        QCOMPARE(after.size(), before.size());
        QVERIFY(after == before);
        if (done == "renamed") QVERIFY(snapshotOf(renamed) == renamedBefore);
    }

private:
    void openWindow() { form_ = glimra_window_fixture::openWindow(window_); }

    fs::path startFolder_;
    fs::path workFolder_;
    std::unique_ptr<test_support::TemporaryProgramFolder> programFolder_;
    glimra::TForm1* form_ = nullptr;
    std::unique_ptr<glimra::GlimraWindow> window_;
};

QTEST_MAIN(WorkFolderWindowTest)
#include "work_folder_window_test.moc"
