// The ten theme-part buttons on the real window: the box for a missing part, the painters each click
// arms, the status-strip copies of the EidPic load, the erased preview after AvkonEx, and the edge
// cases of exchanging parts with the program folder.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "platform/bitmap/bitmap.h"
#include "platform/core/resources.h"
#include "support/core/file_content.h"
#include "support/core/folder_snapshot.h"
#include "support/core/noise_bytes.h"
#include "support/core/small_file_system.h"
#include "support/program_folder.h"
#include "support/scripted_interaction.h"
#include "glimra_window_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace fs = std::filesystem;
using glimra::TForm1;
using Button = QPushButton* TForm1::*;
using Timer = platform::ui::IntervalTimer* TForm1::*;

namespace {

// Sample multi-bitmap files used by the edge cases; one of them has fewer pictures and another is
// damaged.
const fs::path kRealMbmFolder = fs::path(REAL_FIXTURES_DIR) / "mbm";

std::string fileText(const fs::path& file) { return test_support::contentOf(file); }

platform::Bitmap loaded(const fs::path& file) {
    platform::Bitmap bitmap;
    bitmap.load(file);
    return bitmap;
}

// Keeps the width and cuts the picture to its top 12 rows, the form the TempN strips must have.
// For example, a 176×68 top becomes 176×12.
platform::Bitmap topRows(platform::Bitmap picture) {
    picture.setSize(picture.width(), 12);
    return picture;
}

// Pictures no part holds, so that a kept or a newly written picture shows.
const platform::Bitmap kMarker(3, 2, platform::Rgb{1, 254, 77});
// Saved under Signal before an AvkonEx save, so a later load can be seen to restore it.
const platform::Bitmap kSignalPicture(32, 12, platform::Rgb{0x33, 0x99, 0xcc});

// The expected text of the information box for a missing part. It ends in " !", unlike the
// inspector's warning in the load test.
QString missing(const char* part) {
    return QStringLiteral("Поместите файл %1 в директорию с программой !").arg(QLatin1String(part));
}

// What a row's steps work with.
struct Scene {
    TForm1* form = nullptr;
    fs::path program;
    test_support::ScriptedInteraction* interaction = nullptr;
    // Carries a picture from a row's act step to its check step.
    platform::Bitmap kept;

    fs::path inProgram(const char* name) const { return program / name; }
    fs::path inWork(const std::string& name) const { return form->Work.file(name); }
    void showPageOf(Button button) const;  // a page's show handler may arm its painter
    void click(Button button) const;
};

// One click case. The test compares each of the three timers' enabled state with this list.
struct ButtonRow {
    Button button;
    const char* part;         // the file in the program folder
    bool present;             // whether the program folder holds it before the click
    QString box;              // the information box expected; empty: none
    std::vector<Timer> armed;
    // True only for the AvkonEx rows; the preview's red corner must then be gone.
    bool erasesPreview = false;
};

// edgeCases() runs arrange, queues one OK answer for each expected box, runs act, compares the box
// texts in order and then runs check.
struct EdgeRow {
    std::function<void(Scene&)> arrange;
    std::function<void(Scene&)> act;
    QStringList boxes;
    std::function<void(Scene&)> check;
};

}  // namespace

// Needed so QTest::addColumn and QFETCH can carry these row types.
Q_DECLARE_METATYPE(ButtonRow)
Q_DECLARE_METATYPE(EdgeRow)

void Scene::showPageOf(Button button) const {
    // Walks from the button up through its parents. Each ancestor that is a page of the tab
    // control (indexOf is not -1) becomes the current page.
    for (QWidget* widget = form->*button; widget != nullptr; widget = widget->parentWidget()) {
        if (const int page = form->MainTabControl->indexOf(widget); page >= 0) form->MainTabControl->setCurrentIndex(page);
    }
}

// The page is shown first because its show handler may arm a painter; the click then comes on a
// visible button.
void Scene::click(Button button) const {
    showPageOf(button);
    QTest::mouseClick(form->*button, Qt::LeftButton);
}

// Each test opens the real window over a fresh program folder, with a default theme to which the
// import pictures have been added.
class ThemePartsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Back.bmp and the four desktop tops are written as an import would. The tops come from a
    // resource the program carries.
    void init() {
        startFolder_ = fs::current_path();
        programFolder_ = std::make_unique<test_support::TemporaryProgramFolder>();
        interaction_ = std::make_unique<test_support::ScriptedInteraction>();
        scene_.form = glimra_window_fixture::openWindow(window_);
        scene_.program = programFolder_->path();
        scene_.interaction = interaction_.get();
        // The pictures an import would have added to the default theme.
        platform::Bitmap(176, 132, platform::Rgb{30, 90, 160}).save(scene_.inWork("Back.bmp"));
        for (char digit : {'1', '2', '3', '4'})
            platform::writeResourceToFile("PKG", "NIMG", scene_.inWork(std::string("Top") + digit + ".bmp"));
    }

    // The window is released before the interaction, and the current folder is restored before the
    // program folder is removed.
    void cleanup() {
        window_.reset();
        interaction_.reset();
        fs::current_path(startFolder_);
        programFolder_.reset();
    }

    // Each load gets two rows, with the part missing and present. The menu-folders load arms no
    // timer when the part is missing but arms the icons timer when it is present.
    void eachButtonShowsItsBoxAndArmsItsPainters_data() {
        QTest::addColumn<ButtonRow>("row");
        const Timer preview = &TForm1::PreviewTimer, pictures = &TForm1::PicturesTimer, icons = &TForm1::IconsTimer;
        const struct {
            const char* name;
            Button button;
            const char* part;
            std::vector<Timer> armedAfterLoad;
            std::vector<Timer> armedWhenMissing;
        } loads[] = {
            {"EidPic", &TForm1::LoadEidPicButton, "EidPic.mbm", {pictures}, {pictures}},
            {"Avkon", &TForm1::LoadAvkonButton, "Avkon.mbm", {preview, pictures}, {preview, pictures}},
            {"AvkonEx", &TForm1::LoadAvkonExButton, "AvkonEx.mbm", {preview, pictures}, {preview, pictures}},
            {"BackGr", &TForm1::LoadBackGrButton, "backgroundimage.mbm", {preview, pictures}, {preview, pictures}},
            {"menu folders", &TForm1::LoadMenuFoldersButton, "menu_folders.mbm", {icons}, {}},
        };
        for (const auto& load : loads) {
            // Both the missing and the present AvkonEx rows expect the preview erased.
            const bool signal = load.button == &TForm1::LoadAvkonExButton;
            QTest::addRow("load %s, missing", load.name)
                << ButtonRow{load.button, load.part, false, missing(load.part), load.armedWhenMissing, signal};
            QTest::addRow("load %s", load.name) << ButtonRow{load.button, load.part, true, {}, load.armedAfterLoad, signal};
        }
        const struct {
            const char* name;
            Button button;
            const char* part;
            std::vector<Timer> armed;
        } saves[] = {
            {"EidPic", &TForm1::SaveEidPicButton, "EidPic.mbm", {pictures}},
            {"Avkon", &TForm1::SaveAvkonButton, "Avkon.mbm", {pictures}},
            {"AvkonEx", &TForm1::SaveAvkonExButton, "AvkonEx.mbm", {pictures}},
            {"BackGr", &TForm1::SaveBackGrButton, "backgroundimage.mbm", {pictures}},
            {"menu folders", &TForm1::SaveMenuFoldersButton, "menu_folders.mbm", {}},
        };
        // Save rows have present set to false and no box, and the test body uses exactly this pair
        // to recognise a save.
        for (const auto& save : saves)
            QTest::addRow("save %s", save.name) << ButtonRow{save.button, save.part, false, {}, save.armed};
    }

    // The parts that a load finds are the ones a save put there.
    void eachButtonShowsItsBoxAndArmsItsPainters() {
        // For a present part, the matching save is clicked first, so the loaded part is the
        // window's own.
        QFETCH(ButtonRow, row);
        TForm1& form = *scene_.form;
        if (row.present) {
            const Button saveOf[][2] = {{&TForm1::LoadEidPicButton, &TForm1::SaveEidPicButton},
                                        {&TForm1::LoadAvkonButton, &TForm1::SaveAvkonButton},
                                        {&TForm1::LoadAvkonExButton, &TForm1::SaveAvkonExButton},
                                        {&TForm1::LoadBackGrButton, &TForm1::SaveBackGrButton},
                                        {&TForm1::LoadMenuFoldersButton, &TForm1::SaveMenuFoldersButton}};
            for (const auto& pair : saveOf)
                if (pair[0] == row.button) scene_.click(pair[1]);
            QVERIFY(fs::is_regular_file(scene_.inProgram(row.part)));
        }
        if (!row.box.isEmpty()) interaction_->answerBox(QMessageBox::Ok);
        // The page is shown before the timers are disabled, so arming done by a show handler is
        // cleared and only the click's arming is measured.
        scene_.showPageOf(row.button);
        // StripEdited set to 1 and a red preview reveal whether the click clears the flag or
        // erases the preview.
        form.StripEdited = 1;
        form.PreviewBox->surface().fill(Qt::red);
        for (Timer timer : {&TForm1::PreviewTimer, &TForm1::PicturesTimer, &TForm1::IconsTimer}) (form.*timer)->disable();

        QTest::mouseClick(form.*row.button, Qt::LeftButton);

        if (row.box.isEmpty()) {
            QVERIFY(interaction_->boxes().empty());
        } else {
            QCOMPARE(interaction_->boxes().size(), std::size_t{1});
            QCOMPARE(interaction_->boxes()[0].text, row.box);
            QCOMPARE(interaction_->boxes()[0].title, window_->windowTitle());
            QVERIFY(interaction_->boxes()[0].icon == platform::ui::BoxIcon::Information);
            QVERIFY(interaction_->boxes()[0].buttons == QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        for (Timer timer : {&TForm1::PreviewTimer, &TForm1::PicturesTimer, &TForm1::IconsTimer}) {
            const bool expected = std::find(row.armed.begin(), row.armed.end(), timer) != row.armed.end();
            QCOMPARE((form.*timer)->enabled(), expected);
        }
        // Only the EidPic load resets the flag to 0, even when its part is missing.
        QCOMPARE(form.StripEdited, static_cast<unsigned char>(row.button == &TForm1::LoadEidPicButton ? 0 : 1));
        const QColor corner = form.PreviewBox->surface().pixelColor(0, 0);
        QCOMPARE(corner == QColor(Qt::red), !row.erasesPreview);
        if (row.box.isEmpty() && !row.present) {  // a save
            QVERIFY(fs::file_size(scene_.inProgram(row.part)) > 0);
            // A save must leave a non-empty part equal to the work folder's SIS copy.
            QCOMPARE(fileText(scene_.inProgram(row.part)), fileText(scene_.inWork(std::string("SIS\\") + row.part)));
        }
    }

    void edgeCases_data() {
        QTest::addColumn<EdgeRow>("row");
        // A missing EidPic still resets StripEdited and arms the pictures timer besides showing
        // its box.
        QTest::newRow("a missing EidPic still ends the editing of the status strip") << EdgeRow{
            [](Scene& scene) { scene.form->StripEdited = 1; },
            [](Scene& scene) { scene.click(&TForm1::LoadEidPicButton); },
            {missing("EidPic.mbm")},
            [](Scene& scene) {
                QCOMPARE(scene.form->StripEdited, static_cast<unsigned char>(0));
                QVERIFY(scene.form->PicturesTimer->enabled());
            }};
        // A folder with the part's name counts as missing: the Avkon picture keeps its marker, and
        // no Avk.mbm work copy appears.
        QTest::newRow("a folder named like the part counts as missing") << EdgeRow{
            [](Scene& scene) {
                fs::create_directory(scene.inProgram("Avkon.mbm"));
                kMarker.save(scene.inWork("Avkon\\000.bmp"));
            },
            [](Scene& scene) { scene.click(&TForm1::LoadAvkonButton); },
            {missing("Avkon.mbm")},
            [](Scene& scene) {
                QVERIFY(loaded(scene.inWork("Avkon\\000.bmp")) == kMarker);
                QVERIFY(!fs::exists(scene.inWork("Avk.mbm")));
            }};
        // SchemeDigit '3' is set before the load. Only Top1 is replaced, and each TempN must still
        // equal the top 12 rows of its TopN.
        QTest::newRow("a part with fewer pictures keeps the rest, and every strip follows its desktop top") << EdgeRow{
            [](Scene& scene) {
                fs::copy_file(kRealMbmFolder / "DemoIcon.mbm", scene.inProgram("EidPic.mbm"));
                scene.form->SchemeDigit = '3';
            },
            [](Scene& scene) { scene.click(&TForm1::LoadEidPicButton); },
            {},
            [](Scene& scene) {
                const platform::Bitmap top1 = loaded(scene.inWork("Top1.bmp"));
                const platform::Bitmap top4 = loaded(scene.inWork("Top4.bmp"));
                QCOMPARE(top1.width(), 64);  // the file's second picture
                QCOMPARE(top4.width(), 176);  // the placeholder it held before
                for (char digit : {'1', '2', '3', '4'}) {
                    const std::string n(1, digit);
                    QVERIFY2(loaded(scene.inWork("Temp" + n + ".bmp")) == topRows(loaded(scene.inWork("Top" + n + ".bmp"))),
                             n.c_str());
                }
            }};
        // The damaged sample shows no box and leaves SplashTop.bmp marked, and Temp2 still follows
        // Top2.
        QTest::newRow("a damaged part shows no box and keeps every picture") << EdgeRow{
            [](Scene& scene) {
                fs::copy_file(kRealMbmFolder / "damaged_FrameIcon.mbm", scene.inProgram("EidPic.mbm"));
                kMarker.save(scene.inWork("SplashTop.bmp"));
            },
            [](Scene& scene) { scene.click(&TForm1::LoadEidPicButton); },
            {},
            [](Scene& scene) {
                QVERIFY(loaded(scene.inWork("SplashTop.bmp")) == kMarker);
                QVERIFY(loaded(scene.inWork("Temp2.bmp")) == topRows(loaded(scene.inWork("Top2.bmp"))));
            }};
        // The save packs Signal\003 as it is at that moment; the marker written afterwards must be
        // replaced by the saved picture when the part is loaded.
        QTest::newRow("saving before any load packs the pictures of the moment") << EdgeRow{
            [](Scene& scene) { kSignalPicture.save(scene.inWork("Signal\\003.bmp")); },
            [](Scene& scene) {
                scene.click(&TForm1::SaveAvkonExButton);
                kMarker.save(scene.inWork("Signal\\003.bmp"));
                scene.click(&TForm1::LoadAvkonExButton);
            },
            {},
            [](Scene& scene) { QVERIFY(loaded(scene.inWork("Signal\\003.bmp")) == kSignalPicture); }};
        // The first load gives the file's own 42-wide About.bmp. After a save and removal of
        // About.bmp, the next load must yield the About picture the program carries, not the
        // 42-wide one.
        QTest::newRow("the background save packs the carried about picture") << EdgeRow{
            [](Scene& scene) {
                fs::copy_file(kRealMbmFolder / "template.mbm", scene.inProgram("backgroundimage.mbm"));
                // The sample files are read-only, and a save, as Windows' copy, replaces no read-only file.
                fs::permissions(scene.inProgram("backgroundimage.mbm"), fs::perms::owner_write, fs::perm_options::add);
            },
            [](Scene& scene) {
                scene.click(&TForm1::LoadBackGrButton);
                QCOMPARE(loaded(scene.inWork("About.bmp")).width(), 42);  // the file's own
                scene.click(&TForm1::SaveBackGrButton);
                fs::remove(scene.inWork("About.bmp"));
                scene.click(&TForm1::LoadBackGrButton);
            },
            {},
            [](Scene& scene) {
                platform::writeResourceToFile("PKG", "ABOUT", scene.program / "carried.bmp");
                QVERIFY(loaded(scene.inWork("About.bmp")) == loaded(scene.program / "carried.bmp"));
            }};
        // A 100000-byte file of that name is replaced, with no box, by the work folder's SIS copy.
        QTest::newRow("a save overwrites a part of that name without a question") << EdgeRow{
            [](Scene& scene) { std::ofstream(scene.inProgram("menu_folders.mbm")) << std::string(100000, 'x'); },
            [](Scene& scene) { scene.click(&TForm1::SaveMenuFoldersButton); },
            {},
            [](Scene& scene) {
                QCOMPARE(fileText(scene.inProgram("menu_folders.mbm")), fileText(scene.inWork("SIS\\menu_folders.mbm")));
            }};
        // Between the two loads, Avk.mbm is spoiled and picture 136 is marked. The second load
        // must restore both; kept must not be empty, or two failed loads would compare equal.
        QTest::newRow("loading the same part twice gives the same pictures over a changed work copy") << EdgeRow{
            [](Scene& scene) { scene.click(&TForm1::SaveAvkonButton); },
            [](Scene& scene) {
                scene.click(&TForm1::LoadAvkonButton);
                scene.kept = loaded(scene.inWork("Avkon\\136.bmp"));
                std::ofstream(scene.inWork("Avk.mbm")) << "not a multi-bitmap file";
                kMarker.save(scene.inWork("Avkon\\136.bmp"));
                scene.click(&TForm1::LoadAvkonButton);
            },
            {},
            [](Scene& scene) {
                QVERIFY(!scene.kept.empty());
                QVERIFY(loaded(scene.inWork("Avkon\\136.bmp")) == scene.kept);
                QCOMPARE(fileText(scene.inWork("Avk.mbm")), fileText(scene.inProgram("Avkon.mbm")));
            }};
        // Replacing com.txt with a folder makes it impossible to write. The load shows "Runtime
        // error 5" and stops before Avk.mbm is made.
        QTest::newRow("a command file that cannot be written ends the load before the copy") << EdgeRow{
            [](Scene& scene) {
                scene.click(&TForm1::SaveAvkonButton);
                fs::remove(scene.inWork("com.txt"));
                fs::create_directory(scene.inWork("com.txt"));
            },
            [](Scene& scene) { scene.click(&TForm1::LoadAvkonButton); },
            {QStringLiteral("Runtime error 5")},
            [](Scene& scene) { QVERIFY(!fs::exists(scene.inWork("Avk.mbm"))); }};
        // The part is saved with a 175-wide background, and then Back.bmp is changed to 176 wide.
        // Loading brings back the 175-wide picture and leaves the box as ticked or clear as it
        // was.
        for (bool ticked : {true, false}) {
            QTest::addRow("a background 175 wide leaves \"Снизу\" %s", ticked ? "ticked" : "clear") << EdgeRow{
                [ticked](Scene& scene) {
                    platform::Bitmap(175, 132).save(scene.inWork("Back.bmp"));
                    scene.click(&TForm1::SaveBackGrButton);
                    platform::Bitmap(176, 132).save(scene.inWork("Back.bmp"));
                    scene.form->BottomStripsCheck->setChecked(ticked);
                },
                [](Scene& scene) { scene.click(&TForm1::LoadBackGrButton); },
                {},
                [ticked](Scene& scene) {
                    QCOMPARE(loaded(scene.inWork("Back.bmp")).width(), 175);
                    QCOMPARE(scene.form->BottomStripsCheck->isChecked(), ticked);
                }};
        }
    }

    // The answers are queued before act, because the boxes appear during it.
    void edgeCases() {
        QFETCH(EdgeRow, row);
        row.arrange(scene_);
        for (int box = 0; box < row.boxes.size(); ++box) interaction_->answerBox(QMessageBox::Ok);
        row.act(scene_);
        QCOMPARE(interaction_->boxTexts(), row.boxes);
        row.check(scene_);
    }

    // A program folder on a small file system with 20 KB free holds the part an earlier save made.
    void aSaveOntoAFullDiskKeepsTheEarlierPart() {
        // A 1 MB tmpfs, with a test skip where none can be mounted. The earlier part is copied
        // onto it, and only 20 KB is left free.
        test_support::SmallFileSystem small(1024 * 1024);
        if (!small.mounted()) QSKIP("no tmpfs can be mounted here");
        scene_.click(&TForm1::SaveEidPicButton);
        const std::string earlier = fileText(scene_.inProgram("EidPic.mbm"));
        QVERIFY(earlier.size() > 0);
        std::ofstream(small.root() / "EidPic.mbm", std::ios::binary) << earlier;
        small.leaveFree(20 * 1024);
        const FolderSnapshot before = snapshotOf(small.root());
        // A noise picture makes the packed EidPic part larger than the 20 KB left, which the check
        // below confirms.
        test_support::noisePicture(176, 200, 1).save(scene_.inWork("Top1.bmp"));

        {
            // The program folder points at the small file system only inside this scope; leaving
            // it restores the previous folder.
            const test_support::ProgramFolderMovedTo moved(small.root());
            scene_.click(&TForm1::SaveEidPicButton);
        }

        QVERIFY(fs::file_size(scene_.inWork("SIS\\EidPic.mbm")) > 20 * 1024);
        QCOMPARE(interaction_->boxTexts(), QStringList{});
        // The failed save shows no box and leaves the earlier part, and every other file there,
        // unchanged.
        QCOMPARE(fs::file_size(small.root() / "EidPic.mbm"), earlier.size());
        QVERIFY(snapshotOf(small.root()) == before);
    }

private:
    fs::path startFolder_;
    std::unique_ptr<test_support::TemporaryProgramFolder> programFolder_;
    std::unique_ptr<test_support::ScriptedInteraction> interaction_;
    std::unique_ptr<glimra::GlimraWindow> window_;
    // Shared by every test; init() fills it again before each test.
    Scene scene_;
};

// Creates the application object and runs every private slot as a test.
QTEST_MAIN(ThemePartsWindowTest)
#include "theme_parts_window_test.moc"
