// The real program started as the theme builder starts it: from a folder of its own with one package
// path as its argument. Its temporary folder fills without anyone touching the window.

#include "support/core/file_content.h"
#include "support/core/sis_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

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
};

QTEST_MAIN(StartupProcessTest)
#include "startup_process_test.moc"
