// Both programs on real X servers (Xvfb) of 8, 16 and 24 bits a pixel. On 16 bits their text must be
// drawn as on 24: the 16-bit screen against the 24-bit one reduced to 16 bits differs in a handful of
// pixels at most, where cut glyphs and ghost copies differ in thousands. On 8
// bits, which the class library cannot paint, each program says so and ends. Each server is started
// once for the whole program, on a display number it picks itself.

#include "support/core/sis_fixture.h"

#include <xcb/xcb.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// The half-transparent edges of the tool bar's icons blend a few steps apart at 16 bits; cut glyphs and
// ghost copies make thousands.
constexpr int kHandfulOfPixels = 150;
constexpr int kLeastWindowPixels = 100'000;  // the window is drawn, not only mapped
constexpr int kStartMs = 20'000;

class XServer {
public:
    // Starts the server; it names its display on standard output once it takes connections.
    explicit XServer(int depth) {
        process_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                QStringLiteral("0"),
                                                QStringLiteral("%1x%2x%3").arg(kScreenWidth).arg(kScreenHeight).arg(depth),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-br")});
        if (!process_.waitForStarted()) return;
        while (!process_.canReadLine() && process_.waitForReadyRead(kStartMs)) {
        }
        const QByteArray number = process_.readLine().trimmed();
        if (number.isEmpty()) return;
        connection_ = xcb_connect(":" + number, nullptr);
        if (!xcb_connection_has_error(connection_)) display_ = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~XServer() {
        if (connection_) xcb_disconnect(connection_);
        process_.terminate();
        process_.waitForFinished();
    }

    const QString& display() const { return display_; }

    // The whole screen as the server holds it, in a format of its depth (16 or 32 bits a pixel).
    QImage screen() const {
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            connection_, xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root->root, 0, 0, kScreenWidth, kScreenHeight, ~0u),
            nullptr);
        if (!reply) return {};
        const QImage::Format format = reply->depth == 16 ? QImage::Format_RGB16 : QImage::Format_RGB32;
        const int length = xcb_get_image_data_length(reply);
        QImage image = QImage(xcb_get_image_data(reply), kScreenWidth, kScreenHeight, length / kScreenHeight, format).copy();
        free(reply);
        return image;
    }

private:
    QProcess process_;
    QString display_;
    xcb_connection_t* connection_ = nullptr;
};

// Pixels of two 16-bit screens that differ by more than one step of a channel: a colour blended at 16
// bits may come out one step off the one blended at 24 bits and reduced, a glyph's ink is many steps off.
int pixelsDiffering(const QImage& a, const QImage& b) {
    const auto channels = [](QRgb pixel) { return std::array{qRed(pixel) >> 3, qGreen(pixel) >> 2, qBlue(pixel) >> 3}; };
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = channels(a.pixel(x, y)), q = channels(b.pixel(x, y));
            differing += std::abs(p[0] - q[0]) > 1 || std::abs(p[1] - q[1]) > 1 || std::abs(p[2] - q[2]) > 1;
        }
    return differing;
}

int pixelsDrawn(const QImage& screen) {
    int drawn = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) drawn += (screen.pixel(x, y) & 0xffffff) != 0;
    return drawn;
}

// A program copied into a folder of its own, which is its program folder and holds its Windows folder.
class ProgramRun {
public:
    ProgramRun(const char* executable, const XServer& server) {
        const fs::path root = folder_.path().toStdString();
        fs::create_directories(root / "windows");
        const fs::path program = root / fs::path(executable).filename();
        fs::copy_file(executable, program);
        QStringList arguments;
        // Named from the program folder, so that both screens show the same path in the status bar.
        if (program.filename() == "pakvue") arguments << QString::fromStdString(writePackage(root).filename().string());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), server.display());
        environment.insert(QStringLiteral("WINDIR"), QString::fromStdString((root / "windows").string()));
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(folder_.path());
        process_.start(QString::fromStdString(program.string()), arguments);
    }
    ~ProgramRun() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    QProcess& process() { return process_; }

private:
    // A package whose list and hex view have text to show.
    static fs::path writePackage(const fs::path& root) {
        sis_fixture::Package package;
        package.name = u"Depth";
        package.records = {sis_fixture::file(u"!:\\system\\apps\\Depth\\Depth.app", "application bytes 0123456789"),
                           sis_fixture::file(u"!:\\system\\apps\\Depth\\Depth.rsc", "resource")};
        const auto bytes = package.build().bytes;
        const fs::path path = root / "depth.sis";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    QTemporaryDir folder_;
    QProcess process_;
};

}  // namespace

class DisplayDepthTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is not installed (scripts/setup installs it)");
        for (const int depth : {8, 16, 24}) {
            servers_[depth] = std::make_unique<XServer>(depth);
            QVERIFY2(!servers_[depth]->display().isEmpty(), qPrintable(QStringLiteral("no %1-bit X server").arg(depth)));
        }
    }

    void textOnSixteenBitsIsDrawnAsOnTwentyFour_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("Pakvue with a package open") << QStringLiteral(PAKVUE_EXECUTABLE);
        QTest::newRow("Glimra") << QStringLiteral(GLIMRA_EXECUTABLE);
    }
    void textOnSixteenBitsIsDrawnAsOnTwentyFour() {
        QFETCH(QString, program);
        const QByteArray executable = program.toLocal8Bit();
        ProgramRun onSixteen(executable.constData(), *servers_[16]);
        ProgramRun onTwentyFour(executable.constData(), *servers_[24]);
        int differing = -1, drawn = 0;
        const bool alike = QTest::qWaitFor(
            [&] {
                const QImage sixteen = servers_[16]->screen();
                const QImage reduced = servers_[24]->screen().convertToFormat(QImage::Format_RGB16);
                drawn = std::min(pixelsDrawn(sixteen), pixelsDrawn(reduced));
                differing = pixelsDiffering(sixteen, reduced);
                return drawn >= kLeastWindowPixels && differing <= kHandfulOfPixels;
            },
            kStartMs);
        QVERIFY2(alike, qPrintable(QStringLiteral("%1 pixels drawn, %2 of them differ").arg(drawn).arg(differing)));
    }

    void onEightBitsEachProgramSaysSoAndEnds_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("Pakvue") << QStringLiteral(PAKVUE_EXECUTABLE);
        QTest::newRow("Glimra") << QStringLiteral(GLIMRA_EXECUTABLE);
    }
    void onEightBitsEachProgramSaysSoAndEnds() {
        QFETCH(QString, program);
        const QByteArray executable = program.toLocal8Bit();
        ProgramRun run(executable.constData(), *servers_[8]);
        QVERIFY(run.process().waitForFinished(kStartMs));
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QVERIFY(run.process().exitCode() != 0);
        // The class library may warn about its own set-up there as well.
        const QString said = QString::fromLocal8Bit(run.process().readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("This display has 8 bits a pixel; the windows need at least 16.\n")),
                 qPrintable(said));
    }

    void cleanupTestCase() { servers_.clear(); }

private:
    std::map<int, std::unique_ptr<XServer>> servers_;
};

QTEST_GUILESS_MAIN(DisplayDepthTest)
#include "display_depth_test.moc"
