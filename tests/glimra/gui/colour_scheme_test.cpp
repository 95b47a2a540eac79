// The colour-scheme radios, the green arrows and the chevrons on the "Картинки" page, clicked as a user
// clicks them, checked by the files they leave in the work folder and the painters they re-arm.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/image_show.h"
#include "glimra/window/tab_page.h"
#include "platform/bitmap/bitmap.h"
#include "platform/core/paths.h"
#include "support/core/file_content.h"
#include "support/program_folder.h"
#include "glimra_window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using glimra::TForm1;
using platform::Bitmap;
using platform::Rgb;

// Returns the file's raw bytes, so a file that is not a bitmap can still be compared to the exact
// text that was written into it.
std::string bytesOf(const fs::path& file) { return test_support::contentOf(file); }

// Reads the file into a default-made bitmap so that whole pictures can be compared with == against
// the pictures this test builds.
Bitmap loaded(const fs::path& file) {
    Bitmap bitmap;
    bitmap.load(file);
    return bitmap;
}

// A desktop top of its own colour per scheme, with a diagonal so rows differ.
Bitmap desktopTopPicture(char digit) {
    // Each digit gives its own shade: '1' gives 40 and '4' gives 160. Every scheme's top therefore
    // differs in the fill's red and in the diagonal's green.
    const auto shade = static_cast<std::uint8_t>(40 * (digit - '0'));
    // The 176x68 size is also the size the green-arrow test requires of the desktop top after the
    // strip is written in.
    Bitmap picture(176, 68, Rgb{shade, 90, 200});
    // Pixel (i, i) for i from 0 to 67 puts one marked pixel in every row, so a picture shifted or
    // copied row for row from the wrong source fails the comparison.
    for (int i = 0; i < 68; ++i) picture.setPixel(i, i, Rgb{255, shade, 0});
    return picture;
}

// One case of the scheme-radio test. It holds the scheme digit before the click, the radio to
// click and the digit expected after it. It also holds the state of the separate-pictures box, the
// top to delete beforehand and what each of Top1 to Top4 must hold afterwards.
struct SchemeRow {
    const char* name;
    char current;
    // A pointer to member lets a row name its radio before any form exists. The test reaches the
    // radio through form_->* at the click.
    QRadioButton* TForm1::*radio;
    char chosen;
    bool separatePictures;
    // Used as a truth value, so a row with 0 deletes nothing, while '2' deletes Top2.bmp before
    // the click.
    char missingTop;             // 0: all four exist
    const char* topsAfterwards;  // for Top1..Top4: the digit of the scheme whose picture it holds, '-' none
};

// For example, row one starts on scheme '1' with shared pictures and clicks City. Every top then
// holds scheme 1's picture ("1111"). Row four starts on '2' with Top2 deleted, so nothing is
// carried: Top2 stays absent and the others keep their own ("1-34").
const SchemeRow kSchemes[] = {
    {"city from blue sky carries the blue sky top to all four", '1', &TForm1::CityRadio, '3', false, 0, "1111"},
    {"city from blue sky with separate pictures copies nothing", '1', &TForm1::CityRadio, '3', true, 0, "1234"},
    {"the current scheme again carries its top to the other three", '1', &TForm1::BlueSkyRadio, '1', false, 0,
     "1111"},
    {"magenta from a beach without a top leaves the others", '2', &TForm1::MagentaRadio, '4', false, '2', "1-34"},
    {"blue sky with separate pictures where its top is missing", '3', &TForm1::BlueSkyRadio, '1', true, '1',
     "-234"},
};

}  // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. A new program folder comes first and then the window that uses it.
    // The tops can be written only after openWindow, because desktopTop resolves paths through
    // form_->Work.
    void init() {
        folder_ = std::make_unique<test_support::TemporaryProgramFolder>();
        form_ = glimra_window_fixture::openWindow(window_);
        form_->CurrentEditor.clear();  // a click on the status strip starts no outside program
        form_->MainTabControl->setCurrentWidget(form_->PicturesPage);
        for (char digit : {'1', '2', '3', '4'}) desktopTopPicture(digit).save(desktopTop(digit));
        // Saved because the chevron test makes a folder inside the temporary program folder
        // current; cleanup must put the old one back.
        startFolder_ = QDir::currentPath();
    }

    // The window goes first. The current folder is put back before the program folder is removed,
    // since the current folder may lie inside it.
    void cleanup() {
        window_.reset();
        form_ = nullptr;
        QDir::setCurrent(startFolder_);
        folder_.reset();
    }

    // One data row per kSchemes entry, tagged with its name; the test fetches only the index.
    void aSchemeRadioCarriesTheDesktopTopUnlessPicturesAreSeparate_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(std::size(kSchemes)); ++row)
            QTest::newRow(kSchemes[row].name) << row;
    }

    void aSchemeRadioCarriesTheDesktopTopUnlessPicturesAreSeparate() {
        QFETCH(int, row);
        const SchemeRow& scheme = kSchemes[row];
        // The state is set directly, and StripEdited is made 1 so that the check after the click
        // shows the radio cleared it.
        form_->SchemeDigit = scheme.current;
        form_->StripEdited = 1;
        form_->SeparatePicturesCheck->setChecked(scheme.separatePictures);
        if (scheme.missingTop) fs::remove(desktopTop(scheme.missingTop));
        // With both timers stopped, their being enabled after the click can only come from the
        // radio.
        disarmPainters();

        QTest::mouseClick(form_->*scheme.radio, Qt::LeftButton);

        QCOMPARE(form_->SchemeDigit, scheme.chosen);
        QCOMPARE(form_->StripEdited, static_cast<unsigned char>(0));
        QVERIFY(form_->PicturesTimer->enabled() && form_->PreviewTimer->enabled());
        // Top1 to Top4 in turn. With "1-34", i = 1 reads '-', so Top2.bmp must not exist. For i =
        // 2, Top3 must equal the picture made for digit '3'.
        for (int i = 0; i < 4; ++i) {
            const char holds = scheme.topsAfterwards[i];
            const fs::path top = desktopTop(static_cast<char>('1' + i));
            if (holds == '-') QVERIFY2(!fs::exists(top), top.c_str());
            else QVERIFY2(loaded(top) == desktopTopPicture(holds), top.c_str());
        }
    }

    // A status-strip click marks the strip as edited, and an edited strip copy is then left in
    // Temp1.bmp. Switching to Beach must clear the mark without writing that copy into any top:
    // Top2 must still equal scheme 1's original picture.
    void aStripEditNotAppliedIsNotCarriedToTheNextScheme() {
        QTest::mouseClick(form_->StatusStripBox, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(form_->StripEdited, static_cast<unsigned char>(1));
        Bitmap(176, 12, Rgb{1, 2, 3}).save(workFile("Temp1.bmp"));  // what the editor saved
        QTest::mouseClick(form_->BeachRadio, Qt::LeftButton);
        QCOMPARE(form_->StripEdited, static_cast<unsigned char>(0));
        QVERIFY(loaded(desktopTop('2')) == desktopTopPicture('1'));
    }

    // An empty QSize means the test deletes Temp3.bmp instead of writing a strip.
    void theGreenArrowsWriteTheStripIntoTheDesktopTop_data() {
        QTest::addColumn<QSize>("strip");  // empty: no strip file
        QTest::newRow("a 176x12 strip") << QSize(176, 12);
        QTest::newRow("a strip the editor made larger gives its top-left part") << QSize(200, 30);
        QTest::newRow("a smaller strip replaces only what it covers") << QSize(100, 5);
        QTest::newRow("a missing strip saves the desktop top unchanged") << QSize();
    }

    void theGreenArrowsWriteTheStripIntoTheDesktopTop() {
        QFETCH(QSize, strip);
        // The current scheme is '3', so the green arrows are expected to read Temp3.bmp and write
        // Top3.bmp.
        form_->SchemeDigit = '3';
        form_->StripEdited = 1;
        Bitmap edited(strip.width(), strip.height(), Rgb{10, 250, 10});
        // Marks the last pixel of a 176x12 strip, so a copy shifted by one pixel shows in the
        // comparison.
        edited.setPixel(175, 11, Rgb{250, 0, 250});
        if (edited.empty()) fs::remove(workFile("Temp3.bmp"));
        else edited.save(workFile("Temp3.bmp"));
        fs::remove(desktopTop('1'));  // only the current scheme's files take part
        disarmPainters();

        QTest::mouseClick(form_->ApplyStripButton, Qt::LeftButton);

        // The picture that init wrote to Top3.bmp; pixels outside the strip must still match it.
        const Bitmap before = desktopTopPicture('3');
        const Bitmap after = loaded(desktopTop('3'));
        QCOMPARE(QSize(after.width(), after.height()), QSize(176, 68));
        for (int y = 0; y < 68; ++y) {
            for (int x = 0; x < 176; ++x) {
                // A pixel comes from the strip only within the first 12 rows and inside the strip.
                // A 200x30 strip gives rows 0 to 11 across all 176 columns. A 100x5 strip gives
                // only x < 100, y < 5, and an empty strip gives nothing.
                const bool fromStrip = y < 12 && x < edited.width() && y < edited.height();
                if (after.pixel(x, y) != (fromStrip ? edited.pixel(x, y) : before.pixel(x, y)))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
            }
        }
        // Unlike the scheme radios, the green arrows leave the edit mark at 1 and re-arm only the
        // preview painter.
        QCOMPARE(form_->StripEdited, static_cast<unsigned char>(1));
        QVERIFY(form_->PreviewTimer->enabled() && !form_->PicturesTimer->enabled());
        QVERIFY(!fs::exists(desktopTop('1')));
    }

    // Without a desktop top to write into, the green arrows must create none, even when a strip
    // copy exists.
    void theGreenArrowsWithoutADesktopTopWriteNoFile() {
        Bitmap(176, 12, Rgb{10, 250, 10}).save(workFile("Temp1.bmp"));
        fs::remove(desktopTop('1'));
        QTest::mouseClick(form_->ApplyStripButton, Qt::LeftButton);
        QVERIFY(!fs::exists(desktopTop('1')));
    }

    void theChevronsRemakeTheNoSignalMaskInTheWorkFolder() {
        // A 4x3 icon with two marked corner pixels gives a mask whose expected shape is easy to
        // state exactly.
        Bitmap icon(4, 3, Rgb{40, 40, 200});
        icon.setPixel(0, 0, Rgb{200, 40, 40});
        icon.setPixel(3, 2, Rgb{200, 40, 40});
        icon.save(workFile("Signal\\000.bmp"));
        // Another folder current, as a build leaves it, with a no-signal icon of its own.
        const fs::path elsewhere = folder_->path() / "elsewhere";
        fs::create_directories(elsewhere / "Signal");
        Bitmap(4, 3, Rgb{200, 40, 40}).save(elsewhere / "Signal" / "000.bmp");
        // Checked, since without the folder change the test could not tell a work-folder path from
        // a relative one.
        QVERIFY(QDir::setCurrent(QString::fromStdString(elsewhere.string())));
        disarmPainters();

        QTest::mouseClick(form_->MakeMaskButton, Qt::LeftButton);

        // Expected mask: white at the two marked pixels, black everywhere else.
        Bitmap expected(4, 3, platform::kBlack);
        expected.setPixel(0, 0, platform::kWhite);
        expected.setPixel(3, 2, platform::kWhite);
        QVERIFY(loaded(workFile("Signal\\006.bmp")) == expected);
        QVERIFY(!fs::exists(elsewhere / "Signal" / "006.bmp"));
        // Making the mask re-arms neither painter.
        QVERIFY(!form_->PreviewTimer->enabled() && !form_->PicturesTimer->enabled());
    }

    // Without Signal\000.bmp the chevrons must leave the existing mask byte for byte, which is why
    // a non-bitmap text is used and compared through bytesOf.
    void theChevronsWithoutTheNoSignalIconKeepTheMaskBytes() {
        fs::remove(workFile("Signal\\000.bmp"));
        std::ofstream(workFile("Signal\\006.bmp"), std::ios::binary) << "the old mask";
        QTest::mouseClick(form_->MakeMaskButton, Qt::LeftButton);
        QCOMPARE(bytesOf(workFile("Signal\\006.bmp")), std::string("the old mask"));
    }

private:
    // Paths go through the form's work folder, so both helpers need init to have opened the window
    // first.
    fs::path workFile(const std::string& relativeText) const { return form_->Work.file(relativeText); }
    // For example, '3' gives Top3.bmp in the work folder.
    fs::path desktopTop(char digit) const { return workFile(std::string("Top") + digit + ".bmp"); }

    // The painters' timers stopped, so a click that arms one shows.
    void disarmPainters() {
        form_->PicturesTimer->disable();
        form_->PreviewTimer->disable();
    }

    // Held by pointer so that each init makes a fresh folder and cleanup can remove it after the
    // window has gone.
    std::unique_ptr<test_support::TemporaryProgramFolder> folder_;  // the settings and WINDIR of each test
    // Points into the window owned by window_; cleanup nulls it when window_ is reset.
    TForm1* form_ = nullptr;
    std::unique_ptr<glimra::GlimraWindow> window_;
    QString startFolder_;
};

QTEST_MAIN(ColourSchemeTest)
#include "colour_scheme_test.moc"
