// The real program in a process of its own. Started as the theme builder starts it (from a folder of
// its own with one package path as its argument), its temporary folder fills without anyone touching
// the window. Stopped from outside (SIGTERM), it saves its placement as its close does and ends as
// signalled. Started with no home at all (no WINDIR, XDG_DATA_HOME or HOME, and a user the password
// database does not know), it says so and writes nothing, neither beside it nor where it was started.

#include "support/core/child_processes.h"
#include "support/core/file_content.h"
#include "support/core/folder_snapshot.h"
#include "support/core/sis_fixture.h"
#include "support/core/temporary_folder.h"
#include "support/unlisted_user.h"
#include "support/waiting.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The program as built, copied into a program folder of its own; empty when it is not built.
fs::path installedPakvue(const fs::path& programFolder) {
    const fs::path built = (QCoreApplication::applicationDirPath() + QStringLiteral("/pakvue")).toStdString();
    if (!fs::exists(built)) return {};
    fs::create_directories(programFolder);
    fs::copy_file(built, programFolder / "pakvue");
    return programFolder / "pakvue";
}

}  // namespace

class StartupProcessTest : public QObject {
    Q_OBJECT

private slots:
    void aPackageArgumentFillsTheTemporaryFolder_data() {
        QTest::addColumn<QString>("packageName");
        QTest::newRow("a path holding blanks") << QStringLiteral("my theme package.sis");
        QTest::newRow("a plain path") << QStringLiteral("theme.sis");
    }
    void aPackageArgumentFillsTheTemporaryFolder() {
        QFETCH(QString, packageName);
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/pakvue");
        if (!QFile::exists(built)) QSKIP("the pakvue executable is not built");
        QTemporaryDir folder;
        const fs::path root = folder.path().toStdString();
        fs::create_directories(root / "windows");
        fs::copy_file(built.toStdString(), root / "pakvue");

        sis_fixture::Package package;
        package.records = {sis_fixture::file(u"!:\\system\\data\\Avkon.mbm", "bitmaps"),
                           sis_fixture::file(u"!:\\system\\apps\\xxMenu.aif", "icons")};
        const auto bytes = package.build().bytes;
        const fs::path path = root / "in" / packageName.toStdString();
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        QProcess pakvue;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("WINDIR"), QString::fromStdString((root / "windows").string()));
        pakvue.setProcessEnvironment(environment);
        pakvue.setWorkingDirectory(folder.path());
        pakvue.start(QString::fromStdString((root / "pakvue").string()), {QString::fromStdString(path.string())});
        QVERIFY(pakvue.waitForStarted());
        const bool filled = QTest::qWaitFor(
            [&] { return fs::exists(root / "TEMP" / "Avkon.mbm") && fs::exists(root / "TEMP" / "xxMenu.aif"); }, 10000);
        pakvue.kill();
        pakvue.waitForFinished();
        QVERIFY(filled);
        QCOMPARE(test_support::contentOf(root / "TEMP" / "Avkon.mbm"), std::string("bitmaps"));
    }

    void aStopSignalSavesThePlacementAsTheCloseDoes() {
        test_support::TemporaryFolder root;
        const fs::path program = installedPakvue(root.root() / "program");
        if (program.empty()) QSKIP("the pakvue executable is not built");
        const fs::path placement = root.root() / "windows" / "pakvue.INI";

        QProcess pakvue;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("WINDIR"), QString::fromStdString((root.root() / "windows").string()));
        pakvue.setProcessEnvironment(environment);
        pakvue.start(QString::fromStdString(program.string()), {});
        // Started is past the exec: before it, the child is still a copy of this test, whose handlers
        // take the same signals.
        QVERIFY(pakvue.waitForStarted());
        const auto pid = static_cast<pid_t>(pakvue.processId());
        // It takes the signal over before it builds its window; the loop that reads it runs once the
        // window shows.
        QVERIFY(QTest::qWaitFor([&] { return catchesSignal(pid, SIGTERM); }, test_support::kProgramStartBoundMs));
        QVERIFY(!fs::exists(placement));

        QVERIFY(::kill(pid, SIGTERM) == 0);
        QVERIFY(pakvue.waitForFinished(test_support::kProgramEndBoundMs));

        QCOMPARE(pakvue.exitStatus(), QProcess::CrashExit);
        QCOMPARE(pakvue.exitCode(), int{SIGTERM});
        const std::string saved = test_support::contentOf(placement);
        QVERIFY2(saved.rfind("[TFormMain]\r\n", 0) == 0, saved.c_str());
    }

    void aStartWithNoHomeSaysSoAndWritesNothing() {
        const std::optional<uid_t> user = test_support::unlistedUser();
        if (!user) QSKIP("needs root: only root starts a child as a user without a password entry");
        test_support::TemporaryFolder root;
        const fs::path program = installedPakvue(root.root() / "program");
        if (program.empty()) QSKIP("the pakvue executable is not built");
        fs::create_directories(root.root() / "start");
        test_support::giveToUser(root.root(), *user);
        const FolderSnapshot before = snapshotOf(root.root());
        const QByteArray text = "No home folder: the window placement is not kept (set HOME or WINDIR)";

        const QByteArray said = test_support::runWithoutHome(program, root.root() / "start", *user, text);

        QCOMPARE(changedNames(before, snapshotOf(root.root())), std::vector<std::string>{});
        QVERIFY2(said.contains(text), said.constData());
    }
};

QTEST_MAIN(StartupProcessTest)
#include "startup_process_test.moc"
