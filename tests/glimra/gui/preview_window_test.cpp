// The preview and the two thumbnail pages in the real window: after start the boxes show the default
// theme (sampled from their surfaces against the work folder's files), a background brings the
// soft-key bar and its labels, the pictures painter keeps running while the desktop top is missing,
// and a run-time stop in a wired handler ends in the error box. Screens go to glimra_screens/ for a
// person to look at.

#include "glimra/core/preview.h"
#include "glimra/core/runtime_stop.h"
#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/runtime_stop_box.h"
#include "glimra/window/tab_page.h"
#include "platform/bitmap/bitmap.h"
#include "support/program_folder.h"
#include "support/scripted_interaction.h"
#include "support/waiting.h"
#include "glimra_window_fixture.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <new>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Reads one surface pixel as an Rgb, dropping alpha.
platform::Rgb at(const platform::ui::PaintBox* box, int x, int y) {
    const QColor colour(box->surface().pixel(x, y));
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

// The box shows the picture opaque from its corner (x, 0).
bool showsPicture(const platform::ui::PaintBox* box, const platform::Bitmap& picture, int x = 0) {
    // An empty picture never matches, so a missing work file fails the wait instead of passing it.
    if (picture.empty()) return false;
    // Compares every pixel, offset by x along the box's top row. The first difference gives false.
    for (int py = 0; py < picture.height(); ++py) {
        for (int px = 0; px < picture.width(); ++px) {
            if (at(box, x + px, py) != picture.pixel(px, py)) return false;
        }
    }
    return true;
}

// Dark text pixels somewhere in the area.
bool holdsText(const platform::ui::PaintBox* box, QRect area) {
    // QRect's right and bottom are inclusive, so QRect(2, 201, 60, 18) covers columns 2 to 61 and
    // rows 201 to 218.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const platform::Rgb colour = at(box, x, y);
            // A pixel counts as text when all three channels are below 100.
            if (colour.red < 100 && colour.green < 100 && colour.blue < 100) return true;
        }
    }
    return false;
}

}  // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a fresh window session. form_ points into it and is valid only until cleanup.
    void init() {
        session_.emplace();
        form_ = session_->form;
    }

    void cleanup() { session_.reset(); }

    // Start is settled once three things hold: Top1.bmp exists, the pictures painter has disabled
    // itself, and the status strip box shows Temp1.bmp.
    void afterStartThePreviewAndBothPagesShowTheDefaultTheme() {
        QVERIFY(test_support::waitUntil([&] { return fs::exists(workFile("Top1.bmp")); }));
        QVERIFY(test_support::waitUntil([&] { return !form_->PicturesTimer->enabled(); }));
        QVERIFY(test_support::waitUntil([&] { return showsPicture(form_->StatusStripBox, "Temp1.bmp"); }));

        const platform::ui::PaintBox* preview = form_->PreviewBox;
        const platform::Bitmap top = workPicture("Top1.bmp");
        QVERIFY(!top.empty());
        QVERIFY(at(preview, 60, 40) == top.pixel(60, 40));
        // Row 68 is the first below the 68-row desktop top, where the line colour is drawn.
        QVERIFY(at(preview, 100, 68) == glimra::kDesktopTopLineColour);
        const platform::Bitmap battery = workPicture("Avkon\\445.bmp");
        // The battery is drawn from column 132, so its pixel (5, 6) sits at (137, 6). The check is
        // waived when that pixel has the colour of the battery's corner.
        QVERIFY(at(preview, 132 + 5, 6) == battery.pixel(5, 6) || battery.pixel(5, 6) == battery.pixel(0, 0));
        const QColor untouched = preview->palette().color(QPalette::Window);
        // No Back.bmp exists yet, so the background area keeps the box's palette colour.
        QCOMPARE(QColor(preview->surface().pixel(88, 150)), untouched);  // no background yet at start

        QVERIFY(workPicture("Temp1.bmp").height() == 12);
        QVERIFY(showsPicture(form_->SplashTopBox, "SplashTop.bmp"));
        // The six signal icons sit side by side 32 columns apart, so icon 3 starts at x = 96.
        for (int icon = 0; icon <= 5; ++icon) {
            QVERIFY(showsPicture(form_->SignalStripBox, glimra::indexedBitmapName("Signal", icon), 32 * icon));
        }
        QVERIFY(showsPicture(form_->BatteryBox, "Avkon\\445.bmp"));
        QVERIFY(showsPicture(form_->NoSignalMaskBox, "Signal\\006.bmp"));

        // As an import leaves it: a background, then the preview re-armed.
        QVERIFY(platform::Bitmap(176, 132, {0, 128, 255}).save(workFile("Back.bmp")));
        form_->PreviewTimer->enable();
        // Row 219 is sampled at the middle column for the bar's colour. The two 60 by 18 areas
        // above it on the left and right must hold dark label text.
        const platform::Rgb bar = glimra::softKeyBarColour('1');
        QVERIFY(test_support::waitUntil([&] { return at(preview, 88, 219) == bar; }));
        QVERIFY(at(preview, 88, 150) == (platform::Rgb{0, 128, 255}));
        QVERIFY(holdsText(preview, QRect(2, 201, 60, 18)));
        QVERIFY(holdsText(preview, QRect(108, 201, 60, 18)));
        saveScreen("preview_pictures.png");

        // The frame is checked on the grabbed window. Points such as (8, 8) and (323, 100) must be
        // black, and their neighbours (9, 100) and (324, 100) must not be.
        const QImage shot = session_->window->grab().toImage();
        for (const QPoint& onFrame : {QPoint(8, 8), QPoint(323, 100), QPoint(100, 264), QPoint(8, 264)}) {
            QCOMPARE(QColor(shot.pixel(onFrame)), QColor(Qt::black));
        }
        for (const QPoint& besideFrame : {QPoint(9, 100), QPoint(324, 100), QPoint(100, 265)}) {
            QVERIFY(QColor(shot.pixel(besideFrame)) != QColor(Qt::black));
        }

        form_->MainTabControl->setCurrentWidget(form_->IconsPage);
        // As with the battery, a pixel equal to the icon's corner is not required to show.
        const platform::Bitmap folder = workPicture("Menu\\000.bmp");
        QVERIFY(test_support::waitUntil([&] {
            return at(form_->SmallFoldersBox, 20, 14) == folder.pixel(20, 14) ||
                   folder.pixel(20, 14) == folder.pixel(0, 0);
        }));
        const platform::Bitmap standard = workPicture("Avkon\\202.bmp");
        // Only the sample points whose colour differs from the icon's corner are checked.
        for (const auto& [x, y] : {std::pair{15, 20}, std::pair{5, 30}}) {
            if (standard.pixel(x, y) != standard.pixel(0, 0)) QVERIFY(at(form_->StdIcon202Box, x, y) == standard.pixel(x, y));
        }
        saveScreen("preview_icons.png");
    }

    // Removing Top1.bmp after the painter has gone idle keeps it ticking: at least three ticks
    // with the timer still enabled. A preview run then writes the top, and the pictures painter
    // stops itself.
    void thePicturesPainterRunsEvery50MsUntilThePreviewWritesTheDesktopTop() {
        QVERIFY(test_support::waitUntil([&] { return !form_->PicturesTimer->enabled(); }));
        QVERIFY(fs::remove(workFile("Top1.bmp")));
        QSignalSpy paints(form_->PicturesTimer, &platform::ui::IntervalTimer::ticked);
        form_->PicturesTimer->enable();
        QVERIFY(test_support::waitUntil([&] { return paints.count() >= 3; }));
        QVERIFY(form_->PicturesTimer->enabled());

        form_->PreviewTimer->enable();
        QVERIFY(test_support::waitUntil([&] { return !form_->PicturesTimer->enabled(); }));
        QVERIFY(fs::exists(workFile("Top1.bmp")));
        QVERIFY(showsPicture(form_->StatusStripBox, "Temp1.bmp"));
    }

    void aRuntimeStopInAWiredHandlerShowsTheBoxAndDoesNotEscape() {
        test_support::ScriptedInteraction interaction;
        interaction.answerBox(QMessageBox::Ok);
        QPushButton button(session_->window.get());
        // stoppable wraps the throwing lambda, so the RuntimeStop(3) turns into the "Runtime error
        // 3" box titled "Error" and the window stays shown.
        QObject::connect(&button, &QPushButton::clicked, session_->window.get(),
                         glimra::stoppable(session_->window.get(), [] { throw glimra::RuntimeStop(3); }));
        button.click();
        QCOMPARE(interaction.boxTexts(), QStringList{QStringLiteral("Runtime error 3")});
        QCOMPARE(interaction.boxes()[0].title, QStringLiteral("Error"));
        QVERIFY(session_->window->isVisible());
    }

    // A step that throws inside a real handler ("Загрузить картинку", its open dialog) ends that handler
    // with its box; the window stays, its work folder too, and the next import works.
    void aHandlerThatThrowsEndsWithItsBoxAndTheProgramGoesOn() {
        QFETCH(int, failure);
        QFETCH(QString, boxText);
        QFETCH(QString, boxTitle);
        // failure is the row's index into these three exceptions.
        const std::exception_ptr thrown[] = {std::make_exception_ptr(glimra::RuntimeStop(5)),
                                             std::make_exception_ptr(std::bad_alloc()),
                                             std::make_exception_ptr(std::runtime_error("disk on fire"))};
        // A plain bitmap in the program folder for the second import, the one that must work.
        const fs::path photo = session_->programFolder->path() / "photo.bmp";
        QVERIFY(platform::Bitmap(176, 200, {30, 160, 90}).save(photo));
        test_support::ScriptedInteraction interaction;
        // The next open dialog throws the chosen exception instead of answering.
        interaction.failNextOpen(thrown[failure]);
        interaction.answerBox(QMessageBox::Ok);
        QTest::mouseClick(form_->LoadPictureButton, Qt::LeftButton);

        QCOMPARE(interaction.boxTexts(), QStringList{boxText});
        // An empty boxTitle in the data row stands for the application's name.
        QCOMPARE(interaction.boxes()[0].title, boxTitle.isEmpty() ? QCoreApplication::applicationName() : boxTitle);
        QVERIFY(interaction.boxes()[0].icon == platform::ui::BoxIcon::Error);
        QVERIFY(session_->window->isVisible());
        QVERIFY(fs::is_directory(form_->Work.path()));
        // No background was written at start, so its absence shows the failed import wrote none.
        QVERIFY(!fs::exists(workFile("Back.bmp")));

        interaction.answerOpen(QString::fromStdString(photo.string()));
        QTest::mouseClick(form_->LoadPictureButton, Qt::LeftButton);
        // The second import shows no further box, and its background appears.
        QCOMPARE(interaction.boxes().size(), std::size_t{1});
        QVERIFY(fs::exists(workFile("Back.bmp")));
    }

    void aHandlerThatThrowsEndsWithItsBoxAndTheProgramGoesOn_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("boxTitle");  // empty: the program's title
        QTest::newRow("run-time stop") << 0 << QStringLiteral("Runtime error 5") << QStringLiteral("Error");
        QTest::newRow("out of memory") << 1 << QStringLiteral("Out of memory") << QString();
        QTest::newRow("another exception") << 2 << QStringLiteral("disk on fire") << QString();
    }

private:
    fs::path workFile(std::string_view relative) const { return form_->Work.file(relative); }

    // The load result is not checked; showsPicture and the tests test empty() instead.
    platform::Bitmap workPicture(std::string_view relative) const {
        platform::Bitmap picture;
        picture.load(workFile(relative));
        return picture;
    }

    // This overload hides the free showsPicture, hence the qualified call.
    bool showsPicture(const platform::ui::PaintBox* box, std::string_view relative, int x = 0) const {
        return ::showsPicture(box, workPicture(relative), x);
    }

    // Screens go under the start folder rather than the temporary one, so they outlive the
    // session.
    void saveScreen(const char* name) {
        const fs::path folder = session_->startFolder / "glimra_screens";
        fs::create_directories(folder);
        QVERIFY(session_->window->grab().save(QString::fromStdString((folder / name).string())));
    }

    // The optional lets init build a new session and cleanup destroy it before the next test.
    std::optional<glimra_window_fixture::WindowSession> session_;
    glimra::TForm1* form_ = nullptr;
};

QTEST_MAIN(PreviewWindowTest)
#include "preview_window_test.moc"
