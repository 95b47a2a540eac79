// "Загрузить картинку" on the real window: a JPEG chosen in the shared open dialog becomes the desktop,
// with the side strips ticked on the settings page, and shows in the preview; a file that is no picture
// gives the warning box and changes nothing; a cancelled dialog still re-arms both painters.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/tab_page.h"
#include "support/core/jpeg_encoding.h"
#include "support/program_folder.h"
#include "support/scripted_interaction.h"
#include "glimra_window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <map>
#include <memory>

namespace fs = std::filesystem;
using glimra::TForm1;
using platform::Bitmap;
using platform::Rgb;

namespace {

// Every import test checks these six work-folder files: desktopFiles reads them and
// markedDesktopFiles overwrites them, so a name added here is covered by both.
const char* const kWrittenFiles[] = {"Top1.bmp", "Top2.bmp", "Top3.bmp", "Top4.bmp", "Back.bmp", "Temp1.bmp"};

// The result of load is not checked. A missing or unreadable file still yields a Bitmap, and the
// map comparisons treat it as that file's value.
Bitmap loaded(const fs::path& file) {
    Bitmap bitmap;
    bitmap.load(file);
    return bitmap;
}

// Keys each written file by its name, so two snapshots compare file by file with the map's ==.
std::map<std::string, Bitmap> desktopFiles(const fs::path& workFolder) {
    std::map<std::string, Bitmap> files;
    for (const char* name : kWrittenFiles) files[name] = loaded(workFolder / name);
    return files;
}

}  // namespace

class PictureImportWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The current folder is taken before anything runs so cleanup can put it back. openWindow
    // fills window_ and hands back its form, which window_ owns.
    void init() {
        startFolder_ = QDir::currentPath();
        folder_ = std::make_unique<test_support::TemporaryProgramFolder>();
        form_ = glimra_window_fixture::openWindow(window_);
    }

    // The window goes first, while its program folder still exists. The start folder is made
    // current again before the temporary folder is released.
    void cleanup() {
        window_.reset();
        form_ = nullptr;
        QDir::setCurrent(startFolder_);
        folder_.reset();
    }

    // The strip boxes sit behind the settings page's more button, so it is clicked first, as a
    // user would.
    void aJpegBecomesTheDesktopWithTheTickedStrips() {
        // "Снизу" is ticked on the first start; tick "Сверху" as the user does.
        form_->MainTabControl->setCurrentWidget(form_->SettingsPage);
        QTest::mouseClick(form_->SettingsMoreButton, Qt::LeftButton);
        QTest::mouseClick(form_->TopStripsCheck, Qt::LeftButton);
        QVERIFY(form_->TopStripsCheck->isChecked() && form_->BottomStripsCheck->isChecked());
        // The status strip is being edited: the import rewrites its copy all the same.
        form_->StripEdited = 1;
        const Rgb colour{30, 160, 90};
        // A 640 by 480 photo of one colour, so any sampled point should come out near that colour
        // once scaled and cut.
        const fs::path photo = folder_->writeFile(
            "photos/photo.jpg", test_support::encodeJpeg(Bitmap(640, 480, colour), test_support::JpegKind::Baseline));
        // Both timers are off before the click, so finding them enabled afterwards proves the
        // import re-armed them.
        disarmPainters();
        test_support::ScriptedInteraction interaction;
        // The next open dialog is answered with the photo's path.
        interaction.answerOpen(QString::fromStdString(photo.string()));

        QTest::mouseClick(form_->LoadPictureButton, Qt::LeftButton);

        // Exactly one dialog was shown, and it offered this filter.
        QCOMPARE(interaction.dialogs().size(), std::size_t{1});
        QCOMPARE(interaction.dialogs()[0].filter, QStringLiteral("Pictures (*.bmp,*.jpg,*.jpeg)|*.bmp;*.jpg;*.jpeg"));
        QVERIFY(interaction.boxes().empty());
        QVERIFY(form_->PreviewTimer->enabled());
        QVERIFY(form_->PicturesTimer->enabled());
        QCOMPARE(form_->StripEdited, static_cast<unsigned char>(1));

        // JPEG is lossy, so the photo's colour is compared with nearColour. The side columns 0 and
        // 175 must be exactly white in the top, middle and bottom rows.
        const auto files = desktopFiles(form_->Work.path());
        const Bitmap& top = files.at("Top1.bmp");
        QCOMPARE(top.width(), 176);
        QCOMPARE(top.height(), 68);
        for (const char* name : {"Top2.bmp", "Top3.bmp", "Top4.bmp"}) QVERIFY2(files.at(name) == top, name);
        for (int y : {0, 33, 67}) {
            QCOMPARE(top.pixel(0, y), platform::kWhite);
            QCOMPARE(top.pixel(175, y), platform::kWhite);
            QVERIFY(test_support::nearColour(top.pixel(88, y), colour));
        }
        QCOMPARE(files.at("Back.bmp").width(), 175);
        QVERIFY(test_support::nearColour(files.at("Back.bmp").pixel(0, 0), colour));
        // The status strip is the desktop top cut to its first 12 rows. Both the file and the
        // in-memory copy must equal it.
        Bitmap strip = top;
        strip.setSize(176, 12);
        QVERIFY(files.at("Temp1.bmp") == strip);
        QVERIFY(form_->Work.StatusStrip == strip);

        // The re-armed preview shows the photo in the desktop top and in the background.
        const auto previewShows = [&](int x, int y) {
            // Turns the surface pixel into an Rgb so nearColour can take it.
            const QColor shown(form_->PreviewBox->surface().pixel(x, y));
            return test_support::nearColour(
                Rgb{static_cast<std::uint8_t>(shown.red()), static_cast<std::uint8_t>(shown.green()),
                    static_cast<std::uint8_t>(shown.blue())},
                colour);
        };
        // (88, 40) lies inside the 68-row desktop top and (88, 150) below it in the background.
        // The check polls for up to 5000 ms while the re-armed preview paints.
        QTRY_VERIFY_WITH_TIMEOUT(previewShows(88, 40) && previewShows(88, 150), 5000);
    }

    void aFileThatIsNoPictureShowsTheWarningAndChangesNothing() {
        // Text under a .jpg name, so only the file's content can reject it.
        const fs::path notes = folder_->writeFile("photos/notes.jpg", std::string("not a picture"));
        const auto before = markedDesktopFiles();
        disarmPainters();
        test_support::ScriptedInteraction interaction;
        interaction.answerOpen(QString::fromStdString(notes.string()));
        // The warning box is answered with Ok.
        interaction.answerBox(QMessageBox::Ok);

        QTest::mouseClick(form_->LoadPictureButton, Qt::LeftButton);

        QCOMPARE(interaction.boxTexts(),
                 QStringList{QStringLiteral("Картинка должна быть больше, либо равна 176х200 !")});
        QVERIFY(interaction.boxes()[0].icon == platform::ui::BoxIcon::Warning);
        QVERIFY(interaction.boxes()[0].buttons == QMessageBox::Ok);
        // Unlike a cancel, a rejected file leaves both painters disarmed.
        QVERIFY(!form_->PreviewTimer->enabled());
        QVERIFY(!form_->PicturesTimer->enabled());
        QVERIFY(desktopFiles(form_->Work.path()) == before);
    }

    // An empty answer is the dialog cancelled.
    void aCancelledDialogReadsNothingAndRearmsBothPainters() {
        const auto before = markedDesktopFiles();
        disarmPainters();
        test_support::ScriptedInteraction interaction;
        interaction.answerOpen(QString());

        QTest::mouseClick(form_->LoadPictureButton, Qt::LeftButton);

        QVERIFY(interaction.boxes().empty());
        QVERIFY(form_->PreviewTimer->enabled());
        QVERIFY(form_->PicturesTimer->enabled());
        QVERIFY(desktopFiles(form_->Work.path()) == before);
    }

private:
    // Each file a small picture of its own, so a change to any of them shows.
    std::map<std::string, Bitmap> markedDesktopFiles() const {
        // mark starts at 0 and is pre-incremented, so the six 4 by 4 files get red values 1 to 6.
        std::uint8_t mark = 0;
        for (const char* name : kWrittenFiles) Bitmap(4, 4, Rgb{++mark, 0, 0}).save(form_->Work.path() / name);
        return desktopFiles(form_->Work.path());
    }

    void disarmPainters() {
        form_->PreviewTimer->disable();
        form_->PicturesTimer->disable();
    }

    // The start folder is restored in cleanup after each test.
    QString startFolder_;
    std::unique_ptr<test_support::TemporaryProgramFolder> folder_;
    // Not owning; it points into the window held by window_.
    TForm1* form_ = nullptr;
    std::unique_ptr<glimra::GlimraWindow> window_;
};

QTEST_MAIN(PictureImportWindowTest)
#include "picture_import_window_test.moc"
