// The end of Glimra from outside, on the real program in a process of its own. SIGINT, SIGTERM and
// SIGHUP (Ctrl-C in its terminal, kill, a logout) are a close: the settings are saved, the work folder
// is removed, and the program ends as signalled. The package inspector that a theme load starts never
// outlives Glimra, even when Glimra is killed in the middle of the load. And a start with no home at all
// (no WINDIR, XDG_DATA_HOME or HOME, and a user the password database does not know) says so and
// writes nothing, neither in its program folder nor in the folder it was started from.

#include "support/core/child_processes.h"
#include "support/core/file_content.h"
#include "support/core/folder_snapshot.h"
#include "support/core/temporary_folder.h"
#include "support/unlisted_user.h"
#include "support/waiting.h"

#include <QProcess>
#include <QTest>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const QByteArray kNoHomeText =
    QStringLiteral("Рабочую папку негде создать: нет домашней папки (задайте HOME или WINDIR)").toUtf8();

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A program copied into a program folder of its own, as a user installs it.
fs::path install(const char* built, const fs::path& programFolder, const char* name) {
    fs::create_directories(programFolder);
    fs::copy_file(built, programFolder / name, fs::copy_options::overwrite_existing);
    return programFolder / name;
}

// This process's environment with the offscreen platform and the Windows folder given.
QProcessEnvironment environmentWithWindows(const fs::path& windowsFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("WINDIR"), QString::fromStdString(windowsFolder.string()));
    return environment;
}

bool endedBySignal(const QProcess& process, int signal) {
    return process.exitStatus() == QProcess::CrashExit && process.exitCode() == signal;
}

}  // namespace

class StopFromOutsideTest : public QObject {
    Q_OBJECT

private slots:
    // An inspector left without its parent comes to this test, which can then wait for its end.
    void initTestCase() { QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0); }

    void aStopSignalIsAClose_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("kill (SIGTERM)") << int{SIGTERM};
        QTest::newRow("Ctrl-C in its terminal (SIGINT)") << int{SIGINT};
        QTest::newRow("a logout (SIGHUP)") << int{SIGHUP};
    }

    void aStopSignalIsAClose() {
        QFETCH(int, signal);
        test_support::TemporaryFolder root;
        const fs::path program = install(GLIMRA_EXECUTABLE, root.root() / "program", "glimra");
        const fs::path work = root.root() / "windows" / "Temp" / "WorkDir";
        // Kept settings without the keys of section Other: only a save writes them.
        writeText(root.root() / "program" / "Settings.ini", "[General]\r\nEditor1=gimp\r\nDefaultEditor=1\r\n");

        QProcess glimra;
        glimra.setProcessEnvironment(environmentWithWindows(root.root() / "windows"));
        glimra.setWorkingDirectory(QString::fromStdString(root.root().string()));
        glimra.start(QString::fromStdString(program.string()), {});
        // The desktop top is painted from the event loop, so the loop runs and reads stop signals.
        QVERIFY(QTest::qWaitFor([&] { return fs::exists(work / "Temp1.bmp"); }, test_support::kProgramStartBoundMs));

        QVERIFY(::kill(static_cast<pid_t>(glimra.processId()), signal) == 0);
        QVERIFY(glimra.waitForFinished(test_support::kProgramEndBoundMs));

        QVERIFY2(endedBySignal(glimra, signal), qPrintable(QStringLiteral("exit code %1").arg(glimra.exitCode())));
        QVERIFY(!fs::exists(work));
        const std::string settings = test_support::contentOf(root.root() / "program" / "Settings.ini");
        QVERIFY2(settings.find("Editor1=gimp\r\n") != std::string::npos, settings.c_str());
        QVERIFY2(settings.find("[Other]\r\nTop=0\r\nBottom=1\r\nNCEiD=0\r\nDefFont=\r\n") != std::string::npos,
                 settings.c_str());
    }

    void killedDuringAThemeLoadLeavesNoInspectorRunning() {
        test_support::TemporaryFolder root;
        const fs::path programFolder = root.root() / "program";
        const fs::path driver = install(THEME_LOADING_GLIMRA, programFolder, "glimra");
        install(SLOW_PAKVUE_EXECUTABLE, programFolder, "Pakvue.exe");
        writeText(root.root() / "theme.sis", "any package");
        const fs::path started = root.root() / "inspector-started";

        QProcess glimra;
        QProcessEnvironment environment = environmentWithWindows(root.root() / "windows");
        // The stand-in says it has started, then pauses a minute before its one file (its open is not
        // finished meanwhile) and never ends by itself: the load waits for it until its cap.
        writeText(root.root() / "source" / "Avkon.mbm", "bitmaps");
        environment.insert(QStringLiteral("STANDIN_RECORD"), QString::fromStdString(started.string()));
        environment.insert(QStringLiteral("STANDIN_SOURCE"), QString::fromStdString((root.root() / "source").string()));
        environment.insert(QStringLiteral("STANDIN_PAUSE_MS"), QStringLiteral("60000"));
        environment.insert(QStringLiteral("STANDIN_STAY"), QStringLiteral("1"));
        glimra.setProcessEnvironment(environment);
        const QString package = QString::fromStdString((root.root() / "theme.sis").string());
        glimra.start(QString::fromStdString(driver.string()), {package});
        QVERIFY(QTest::qWaitFor([&] { return fs::exists(started); }, test_support::kProgramStartBoundMs));
        const std::vector<pid_t> inspectors = childrenOf(static_cast<pid_t>(glimra.processId()));
        QCOMPARE(inspectors.size(), std::size_t{1});

        glimra.kill();
        QVERIFY(glimra.waitForFinished(test_support::kProgramEndBoundMs));

        int status = 0;
        const bool ended =
            QTest::qWaitFor([&] { return ::waitpid(inspectors[0], &status, WNOHANG) == inspectors[0]; }, test_support::kProgramEndBoundMs);
        if (!ended) {
            ::kill(inspectors[0], SIGKILL);
            ::waitpid(inspectors[0], &status, 0);
        }
        QVERIFY(ended);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    void aStartWithNoHomeSaysSoAndWritesNothing() {
        const std::optional<uid_t> user = test_support::unlistedUser();
        if (!user) QSKIP("needs root: only root starts a child as a user without a password entry");
        test_support::TemporaryFolder root;
        const fs::path program = install(GLIMRA_EXECUTABLE, root.root() / "program", "glimra");
        fs::create_directories(root.root() / "start");
        test_support::giveToUser(root.root(), *user);
        const FolderSnapshot before = snapshotOf(root.root());

        const QByteArray said = test_support::runWithoutHome(program, root.root() / "start", *user, kNoHomeText);

        QCOMPARE(changedNames(before, snapshotOf(root.root())), std::vector<std::string>{});
        QVERIFY2(said.contains(kNoHomeText), said.constData());
    }
};

QTEST_MAIN(StopFromOutsideTest)
#include "stop_from_outside_test.moc"
