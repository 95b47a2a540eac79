// The picture import's file side: which reader a name goes to, what each kind of file gives, the cut
// into desktop top and background with the side strips, and the files written.

#include "glimra/core/picture_import.h"
#include "glimra/core/status_strip.h"
#include "platform/bitmap/jpeg.h"
#include "support/core/jpeg_encoding.h"
#include "work_folder_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace glimra_test;
using glimra::PictureImportOptions;
using glimra::PictureImportResult;
using platform::Bitmap;
using platform::Rgb;
using test_support::encodeJpeg;
using test_support::JpegKind;

// The two heights add up to 200, the shrunk picture's height: the top takes rows 0 to 67 and the
// background rows 68 to 199.
constexpr int kTopHeight = 68;
constexpr int kBackHeight = 132;

// Column x, row y of the shrunk picture as the colour (x, y, 7), so every pixel names its place.
Bitmap placesPicture() {
    // Both coordinates fit in a byte (x up to 175, y up to 199), so every pixel's colour names its
    // place uniquely.
    Bitmap picture(176, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 176; ++x) {
            picture.setPixel(x, y, Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7});
        }
    }
    return picture;
}

Rgb place(int x, int y) {
    return Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7};
}

// One row of the side-strip table: which strip check boxes are ticked, and where the top's and
// background's columns are expected to come from.
struct StripCase {
    std::string name;
    bool topStrips;
    bool bottomStrips;
    int topShift;                   // the top's column t shows the shrunk picture's column t + shift
    std::vector<int> whiteColumns;  // ... unless it is white
    // The background's width and the shrunk column shown at its column 0.
    int backWidth;
    int backFirstColumn;
};

class SideStrips : public ::testing::TestWithParam<StripCase> {};

// Every pixel of both cuts is checked, so a column shifted by one or an extra white line fails at
// its first pixel.
TEST_P(SideStrips, PlaceTheShrunkColumnsAndTheWhiteOnes) {
    const StripCase& row = GetParam();
    const glimra::DesktopPictures pictures =
        glimra::cutDesktopPictures(placesPicture(), row.topStrips, row.bottomStrips);

    ASSERT_EQ(pictures.top.width(), 176);
    ASSERT_EQ(pictures.top.height(), kTopHeight);
    for (int y = 0; y < kTopHeight; ++y) {
        for (int t = 0; t < 176; ++t) {
            const bool white = std::ranges::find(row.whiteColumns, t) != row.whiteColumns.end();
            ASSERT_EQ(pictures.top.pixel(t, y), white ? platform::kWhite : place(t + row.topShift, y))
                << "top column " << t << " row " << y;
        }
    }
    ASSERT_EQ(pictures.background.width(), row.backWidth);
    ASSERT_EQ(pictures.background.height(), kBackHeight);
    for (int y = 0; y < kBackHeight; ++y) {
        for (int b = 0; b < row.backWidth; ++b) {
            // Background row y comes from shrunk row 68 + y, just below the top.
            ASSERT_EQ(pictures.background.pixel(b, y), place(b + row.backFirstColumn, kTopHeight + y))
                << "background column " << b << " row " << y;
        }
    }
}

// Take the case with only the top strips ticked: top column 0 shows shrunk column 1, and top
// column 173 shows 174. Columns 174 and 175 are white, since 175 + 1 would fall past the picture.
// With both ticked, the top stays in place with columns 0 and 175 white, and the background drops
// shrunk column 0, so it is 175 wide starting at column 1.
INSTANTIATE_TEST_SUITE_P(
    Import, SideStrips,
    ::testing::Values(StripCase{"no_strips", false, false, 0, {}, 176, 0},
                      StripCase{"bottom_only_drops_column_0", false, true, 0, {}, 175, 1},
                      StripCase{"top_only_moves_left_and_whitens_174_175", true, false, 1, {174, 175}, 176, 0},
                      StripCase{"both_whiten_0_and_175_in_place", true, true, 0, {0, 175}, 175, 1}),
    RowName());

const Rgb kPhotoColour{200, 100, 50};

// The picture is saved through the bitmap writer and read back as raw bytes, so a case can hand
// the import a genuine BMP under any file name.
std::vector<std::uint8_t> bmpBytes(const Bitmap& picture) {
    const test_support::TemporaryFolder scratch;
    const fs::path file = scratch.root() / "picture.bmp";
    picture.save(file);
    return test_support::bytesOf(file);
}

// Keeps the first half of the bytes (integer division) to make a truncated file.
std::vector<std::uint8_t> cutInHalf(std::vector<std::uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// 352 x 400 is twice 176 x 200, so the import shrinks the photo by half to the size the cut needs.
const Bitmap kPhoto(352, 400, kPhotoColour);

struct FileCase {
    std::string name;
    std::string fileName;
    std::vector<std::uint8_t> bytes;
    bool imported;
    Rgb expected;  // the desktop's colour: the photo's one less (a JPEG's within a few steps)
};

class ImportedFiles : public WorkFolderTest, public ::testing::WithParamInterface<FileCase> {};

// The row's bytes are written under the row's file name, and the import runs into its own empty
// folder. This way a refused file can be shown to write nothing at all.
TEST_P(ImportedFiles, GoToTheirReaderByTheNameAndWriteOnlyWhenBigEnough) {
    const FileCase& row = GetParam();
    const fs::path file = root() / row.fileName;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(row.bytes.data()), static_cast<std::streamsize>(row.bytes.size()));
    }
    // A fresh folder, so is_empty sees only what the import wrote.
    const fs::path folder = root() / "work";
    fs::create_directories(folder);
    Bitmap strip;

    const PictureImportResult result = glimra::importPicture(file, folder, PictureImportOptions{}, strip);

    // A file that cannot be read reports TooSmall, the same result as a picture below 176 x 200.
    if (!row.imported) {
        EXPECT_EQ(result, PictureImportResult::TooSmall);
        EXPECT_TRUE(fs::is_empty(folder));
        EXPECT_TRUE(strip.empty());
        return;
    }
    ASSERT_EQ(result, PictureImportResult::Imported);
    const Bitmap top = loaded(folder / "Top1.bmp");
    ASSERT_EQ(top.width(), 176);
    // Samples the top's first pixel, its middle and its last (175, 67) against the expected
    // colour.
    for (auto [x, y] : {std::pair{0, 0}, {88, 34}, {175, 67}}) {
        EXPECT_TRUE(test_support::nearColour(top.pixel(x, y), row.expected)) << "at " << x << "," << y;
    }
    EXPECT_TRUE(test_support::nearColour(loaded(folder / "Back.bmp").pixel(100, 100), row.expected));
}

// A greyscale JPEG gives grey, so its expected colour is the photo's grey level one less, matching
// the one-less rule of the colour cases.
const std::uint8_t kGreyLevel = static_cast<std::uint8_t>(test_support::greyOf(kPhotoColour) - 1);
const Rgb kGrey{kGreyLevel, kGreyLevel, kGreyLevel};

// The name alone picks the reader. A BMP named .jpg and a JPEG named .bmp are both refused, while
// .png and a name without a dot go to the JPEG reader. Extensions match in any case. Exactly
// kMaxJpegScans scans still import, and one more is refused. 176 x 199 and 175 x 200 are both
// refused, so both sides must reach 176 x 200.
INSTANTIATE_TEST_SUITE_P(
    Import, ImportedFiles,
    ::testing::Values(
        FileCase{"bitmap_named_in_upper_case", "PHOTO.BMP", bmpBytes(kPhoto), true, {199, 99, 49}},
        FileCase{"baseline_jpeg", "photo.jpg", encodeJpeg(kPhoto, JpegKind::Baseline), true, {199, 99, 49}},
        FileCase{"progressive_jpeg_named_in_upper_case",
                 "photo.JPEG",
                 encodeJpeg(kPhoto, JpegKind::Progressive),
                 true,
                 {199, 99, 49}},
        FileCase{"greyscale_jpeg", "photo.jpeg", encodeJpeg(kPhoto, JpegKind::Greyscale), true, kGrey},
        FileCase{"cmyk_jpeg_named_without_a_dot", "photo", encodeJpeg(kPhoto, JpegKind::Cmyk), true, {199, 99, 49}},
        FileCase{
            "jpeg_under_another_extension", "photo.png", encodeJpeg(kPhoto, JpegKind::Baseline), true, {199, 99, 49}},
        FileCase{"bitmap_named_jpg_goes_to_the_jpeg_reader", "photo.jpg", bmpBytes(kPhoto), false, {}},
        FileCase{
            "jpeg_named_bmp_goes_to_the_bitmap_reader", "photo.bmp", encodeJpeg(kPhoto, JpegKind::Baseline), false, {}},
        FileCase{"truncated_jpeg", "photo.jpg", cutInHalf(encodeJpeg(kPhoto, JpegKind::Baseline)), false, {}},
        FileCase{"progressive_jpeg_padded_with_empty_scans_to_the_limit",
                 "photo.jpg",
                 test_support::withScans(encodeJpeg(kPhoto, JpegKind::Progressive), platform::kMaxJpegScans),
                 true,
                 {199, 99, 49}},
        FileCase{"progressive_jpeg_with_one_empty_scan_past_the_limit_is_damaged",
                 "photo.jpg",
                 test_support::withScans(encodeJpeg(kPhoto, JpegKind::Progressive), platform::kMaxJpegScans + 1),
                 false,
                 {}},
        FileCase{"no_picture", "notes.jpg", {'h', 'e', 'l', 'l', 'o'}, false, {}},
        FileCase{"jpeg_one_row_too_low",
                 "small.jpg",
                 encodeJpeg(Bitmap(176, 199, kPhotoColour), JpegKind::Baseline),
                 false,
                 {}},
        FileCase{"bitmap_one_column_too_narrow", "small.bmp", bmpBytes(Bitmap(175, 200, kPhotoColour)), false, {}}),
    RowName());

using PictureImport = WorkFolderTest;

// A missing file gives the same TooSmall result and writes no background.
TEST_F(PictureImport, AMissingFileIsTooSmallAndWritesNothing) {
    Bitmap strip;
    EXPECT_EQ(glimra::importPicture(root() / "gone.jpg", workFolder().path(), PictureImportOptions{}, strip),
              PictureImportResult::TooSmall);
    EXPECT_FALSE(fs::exists(work("Back.bmp")));
}

// A 176x200 photo whose rows count down from the top, so the top and its strip differ from the rest.
const Bitmap kRowsPhoto = [] {
    // Red is 255 - y, from 255 down to 56, so every row differs and a strip cut from the wrong
    // rows shows.
    Bitmap picture(176, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 176; ++x) picture.setPixel(x, y, Rgb{static_cast<std::uint8_t>(255 - y), 40, 90});
    }
    return picture;
}();

class ImportedDesktops : public WorkFolderTest {
protected:
    // Places the photo, then four placeholder tops and four strip copies whose blue is the scheme
    // digit's character code. This lets a check tell which file was rewritten.
    ImportedDesktops() {
        kRowsPhoto.save(root() / "photo.bmp");
        for (char digit = '1'; digit <= '4'; ++digit) {
            Bitmap(176, 68, Rgb{1, 2, static_cast<std::uint8_t>(digit)}).save(work(glimra::desktopTopName(digit)));
            Bitmap(176, 12, Rgb{3, 4, static_cast<std::uint8_t>(digit)}).save(work(glimra::statusStripName(digit)));
        }
    }

    // Imports with strip handling off, passing separatePictures and the scheme digit as the
    // options' last two values. It expects Imported and returns the strip picture the import hands
    // back.
    Bitmap import(bool separatePictures, char digit) {
        Bitmap strip;
        EXPECT_EQ(glimra::importPicture(root() / "photo.bmp", workFolder().path(), {false, false, separatePictures, digit},
                                        strip),
                  PictureImportResult::Imported);
        return strip;
    }

    // Keeps the first `rows` rows of a picture, the part a strip copy is expected to hold.
    static Bitmap topRows(Bitmap picture, int rows) {
        picture.setSize(picture.width(), rows);
        return picture;
    }
};

// With scheme '2', all four tops get the new picture, but only Temp2 is rewritten and returned as
// the strip; Temp1 keeps its placeholder.
TEST_F(ImportedDesktops, WithoutSeparatePicturesAllFourTopsAreTheSame) {
    const Bitmap strip = import(false, '2');

    const Bitmap top = loaded(work("Top1.bmp"));
    EXPECT_EQ(top.height(), 68);
    // Differs from the placeholder colour, showing Top1 was rewritten.
    EXPECT_NE(top.pixel(5, 5), (Rgb{1, 2, '1'}));
    for (const char* name : {"Top2.bmp", "Top3.bmp", "Top4.bmp"}) EXPECT_EQ(loaded(work(name)), top) << name;
    EXPECT_EQ(loaded(work("Back.bmp")).height(), 132);
    // Only the current scheme's strip copy is rewritten, from its new top.
    EXPECT_EQ(loaded(work("Temp2.bmp")), topRows(top, 12));
    EXPECT_EQ(strip, topRows(top, 12));
    EXPECT_EQ(loaded(work("Temp1.bmp")), Bitmap(176, 12, Rgb{3, 4, '1'}));
}

// With separate pictures and scheme '3', only Top3 and Temp3 change; the other tops keep their
// digit-coloured placeholders.
TEST_F(ImportedDesktops, WithSeparatePicturesOnlyTheCurrentTopChanges) {
    import(true, '3');

    const Bitmap top = loaded(work("Top3.bmp"));
    EXPECT_NE(top.pixel(5, 5), (Rgb{1, 2, '3'}));
    for (char digit : {'1', '2', '4'}) {
        EXPECT_EQ(loaded(work(glimra::desktopTopName(digit))),
                  Bitmap(176, 68, Rgb{1, 2, static_cast<std::uint8_t>(digit)}));
    }
    EXPECT_EQ(loaded(work("Temp3.bmp")), topRows(top, 12));
}

// A folder named Top1.bmp makes that one write fail. The other tops and the background are still
// written.
TEST_F(ImportedDesktops, AFileThatCannotBeWrittenIsLeftAndTheRestIsWritten) {
    fs::remove(work("Top1.bmp"));
    fs::create_directory(work("Top1.bmp"));
    const Bitmap strip = import(false, '1');

    EXPECT_TRUE(fs::is_directory(work("Top1.bmp")));
    EXPECT_EQ(loaded(work("Top2.bmp")).height(), 68);
    EXPECT_EQ(loaded(work("Back.bmp")).height(), 132);
    // The strip copy comes from the scheme's top, which is not there to read.
    EXPECT_TRUE(strip.empty());
    EXPECT_EQ(loaded(work("Temp1.bmp")), Bitmap(176, 12, Rgb{3, 4, '1'}));
}

}  // namespace
