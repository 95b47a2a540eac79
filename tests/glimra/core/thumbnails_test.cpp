// The two pages' thumbnails without a window: the status-strip rule, the fifteen masks made afresh,
// every picture at its place, and what a missing or changed file leaves behind.

#include "bitmap/bmp_bytes.h"
#include "glimra/core/icon_masks.h"
#include "glimra/core/status_strip.h"
#include "glimra/core/thumbnails.h"
#include "picture_files.h"
#include "platform/bitmap/bmp.h"
#include "work_folder_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace glimra_test {
namespace {

using platform::Bitmap;
using platform::Rgb;

// Every box starts out in kUntouched, so any pixel still in that colour after a paint was not
// drawn.
constexpr Rgb kUntouched{1, 2, 3};
// Temp1.bmp starts in this colour, so an overwrite from Top1.bmp is visible.
constexpr Rgb kEditedStrip{9, 9, 9};
constexpr Rgb kSplashTop{70, 71, 72};
constexpr Rgb kIconKey{255, 255, 255};
constexpr std::uint8_t kTopBlue = 11;

// The red channel is 30 times the icon number, so Signal pictures 0 to 6 get distinct colours from
// 0 to 180.
Rgb signalColour(int icon) { return {static_cast<std::uint8_t>(30 * icon), 120, 7}; }
// The cast keeps the number modulo 256 in the red channel.
Rgb iconColour(int number) { return {static_cast<std::uint8_t>(number), 60, 200}; }

// The size of one picture in each box; every box not listed here is 44x44, such as StdIcon138.
std::pair<int, int> sizeOf(glimra::IconBox box) {
    switch (box) {
        case glimra::IconBox::SmallFolders: return {42, 29};
        case glimra::IconBox::StdIcon136: return {42, 29};
        case glimra::IconBox::StdIcon202: return {30, 40};
        default: return {44, 44};
    }
}

// Throws when maskedIcons has no such entry, which fails the test instead of reading a wrong icon.
const glimra::MaskedIcon& iconOf(std::string_view folder, int picture) {
    for (const glimra::MaskedIcon& each : glimra::maskedIcons()) {
        if (each.folder == folder && each.picture == picture) return each;
    }
    throw std::logic_error("no such icon");
}

// A desktop top as an editor saves it in fewer bits: 176x68 pixels of 8 bits with a colour table of 256
// entries, or of 16 bits in 5-6-5 bit fields; each pixel's value tells its place.
testing_bmp::Bytes desktopTopIn(int bits) {
    testing_bmp::Info info;
    info.width = 176;
    info.height = 68;
    info.bits = static_cast<std::uint16_t>(bits);
    testing_bmp::Bytes table, pixels;
    if (bits == 8) {
        // In BMP colour-table order (blue, green, red, reserved), entry i gets blue i, green 7 and
        // red 255 − i.
        for (int i = 0; i < 256; ++i) table.insert(table.end(), {static_cast<std::uint8_t>(i), 7, static_cast<std::uint8_t>(255 - i), 0});
    } else {
        // Compression 3 marks a bit-field bitmap, and the table then holds the three channel masks
        // instead of colours.
        info.compression = 3;
        table = testing_bmp::hex("00 F8 00 00  E0 07 00 00  1F 00 00 00");
    }
    for (int row = 0; row < info.height; ++row) {
        for (int x = 0; x < info.width; ++x) {
            // Each pixel's value comes from its place: at 8 bits x + 7·row wraps at 256 (x 10, row
            // 2 gives index 24); at 16 bits x 40, row 3 gives (8<<11)|(3<<5)|1 = 16481. Only rows
            // 0 to 11 reach the strip.
            if (bits == 8)
                pixels.push_back(static_cast<std::uint8_t>(x + 7 * row));
            else
                testing_bmp::put16(pixels, static_cast<std::uint32_t>((x % 32) << 11 | row << 5 | (x / 32)));
        }
    }
    return testing_bmp::bmpFile(info, table, pixels);
}

fs::path pictureFile(const glimra::WorkFolder& work, const glimra::MaskedIcon& icon) {
    return work.file(glimra::indexedBitmapName(icon.folder, icon.picture));
}
fs::path maskFile(const glimra::WorkFolder& work, const glimra::MaskedIcon& icon) {
    return work.file(glimra::indexedBitmapName(icon.folder, icon.mask));
}

// The width is a parameter so that a row can make an icon wider than its slot; the height always
// comes from the icon's box.
void putIcon(const glimra::WorkFolder& work, const glimra::MaskedIcon& icon, int width) {
    putPicture(work, glimra::indexedBitmapName(icon.folder, icon.picture),
               keyed(width, sizeOf(icon.box).second, iconColour(icon.picture), kIconKey));
}

// The boxes as the pages' painters found them, the work folder they were painted from, and a file's
// bytes kept from before the paint.
struct Scene {
    // The 192-wide box holds the six 32-wide Signal pictures 0 to 5, the 176x220 one is the
    // preview, and the 32x12 one shows Signal 6 as noSignalMask.
    glimra::PicturesPageBitmaps pictures{Bitmap(176, 12, kUntouched), Bitmap(176, 12, kUntouched),
                                         Bitmap(192, 12, kUntouched), Bitmap(44, 12, kUntouched),
                                         Bitmap(32, 12, kUntouched),  Bitmap(176, 220, kUntouched)};
    // 252 and 264 are six slots of 42 and 44; the order must follow IconBox, since box() indexes
    // this array by the enum's value.
    glimra::IconsPageBitmaps icons{Bitmap(252, 29, kUntouched), Bitmap(264, 44, kUntouched),
                                   Bitmap(42, 29, kUntouched), Bitmap(44, 44, kUntouched),
                                   Bitmap(30, 40, kUntouched)};
    // Bytes of a file read in a row's before step, so the check can tell that the paint left the
    // file alone.
    std::string remembered;
    const glimra::WorkFolder* folder = nullptr;

    // The cast to an index relies on the IconBox values matching the order of icons.
    Bitmap& box(glimra::IconBox which) { return icons[static_cast<std::size_t>(which)]; }
    fs::path work(std::string_view relative) const { return folder->file(relative); }
};

// Temp1.bmp holds the top 12 rows of Top1.bmp in its pixel format.
void expectStripOfTopInItsFormat(const Scene& scene) {
    const auto top = platform::readBmpFile(scene.work("Top1.bmp"));
    const auto strip = platform::readBmpFile(scene.work("Temp1.bmp"));
    ASSERT_TRUE(top.ok() && strip.ok());
    // The expected strip is Top1.bmp cut to its top 12 rows by setSize; pixels, pixel format and
    // the painted box are all compared against it.
    platform::Bitmap expected = top->bitmap;
    expected.setSize(176, 12);
    EXPECT_EQ(strip->bitmap, expected);
    EXPECT_EQ(strip->format, top->format);
    EXPECT_EQ(scene.pictures.statusStrip, expected);
}

class ThumbnailsTest : public WorkFolderTest {
protected:
    ThumbnailsTest() {
        scene.folder = &workFolder();
        // Top1.bmp carries placeCoded pixels so a misplaced row or column in the strip shows up as
        // a wrong colour.
        putPicture(workFolder(), "Top1.bmp", placeCoded(176, 68, kTopBlue));
        putPicture(workFolder(), "Temp1.bmp", Bitmap(176, 12, kEditedStrip));
        putPicture(workFolder(), "SplashTop.bmp", Bitmap(176, 12, kSplashTop));
        for (int icon = 0; icon <= 6; ++icon) {
            putPicture(workFolder(), glimra::indexedBitmapName("Signal", icon), Bitmap(32, 12, signalColour(icon)));
        }
        // The battery picture is grey with a magenta key, so opaque and transparent drawing give
        // different pixels.
        putPicture(workFolder(), "Avkon\\445.bmp", keyed(44, 12, {90, 90, 90}, {255, 0, 255}));
        for (const glimra::MaskedIcon& icon : glimra::maskedIcons()) {
            putIcon(workFolder(), icon, sizeOf(icon.box).first);
            // A 4x4 placeholder mask that can never equal maskOf of a real picture, so a passing
            // comparison shows the mask was written again.
            putPicture(workFolder(), glimra::indexedBitmapName(icon.folder, icon.mask), Bitmap(4, 4, {3, 3, 3}));
        }
    }

    void paintBoth(unsigned char stripEdited) {
        // '1' picks Top1.bmp as the desktop top; stripEdited says whether Temp1.bmp is being
        // edited outside and must be kept.
        glimra::paintPicturesPage(workFolder(), '1', stripEdited, scene.pictures);
        glimra::paintIconsPage(workFolder(), scene.icons);
    }

    Scene scene;
};

TEST_F(ThumbnailsTest, EveryPictureShowsAtItsPlaceAndEveryMaskIsMadeAfresh) {
    // The preview's battery comes from the work folder's BatteryBmp, not from the file, so it is
    // loaded before the paint.
    workFolder().BatteryBmp.load(work("Avkon\\445.bmp"));
    paintBoth(0);

    // With stripEdited 0 the strip is rebuilt from Top1.bmp, both in the box and in Temp1.bmp.
    EXPECT_EQ(scene.pictures.statusStrip, placeCoded(176, 12, kTopBlue));
    EXPECT_EQ(loaded(work("Temp1.bmp")), placeCoded(176, 12, kTopBlue));
    EXPECT_EQ(scene.pictures.splashTop.pixel(100, 6), kSplashTop);
    for (int icon = 0; icon <= 5; ++icon) {
        EXPECT_EQ(scene.pictures.signalStrip.pixel(32 * icon, 0), signalColour(icon));
        EXPECT_EQ(scene.pictures.signalStrip.pixel(32 * icon + 31, 11), signalColour(icon));
    }
    EXPECT_EQ(scene.pictures.battery.pixel(0, 0), (Rgb{255, 0, 255})) << "the battery box is drawn opaque";
    EXPECT_EQ(scene.pictures.noSignalMask.pixel(31, 11), signalColour(6));
    // The battery sits right-aligned on the preview at 176 − 44 = 132; its key-coloured (0,0)
    // leaves 132 untouched, while 133 shows the grey.
    EXPECT_EQ(scene.pictures.preview.pixel(132, 0), kUntouched) << "the battery goes on the preview transparent";
    EXPECT_EQ(scene.pictures.preview.pixel(133, 0), (Rgb{90, 90, 90}));

    for (const glimra::MaskedIcon& each : glimra::maskedIcons()) {
        const Bitmap picture = loaded(pictureFile(workFolder(), each));
        EXPECT_EQ(loaded(maskFile(workFolder(), each)), maskOf(picture)) << each.folder << " " << each.mask;
        const Bitmap& box = scene.box(each.box);
        // At the slot's left edge the picture's corner colour is keyed out, while the next pixel
        // and the bottom-right corner show the icon.
        EXPECT_EQ(box.pixel(each.x, 0), kUntouched) << "the picture's (0,0) colour is masked out";
        EXPECT_EQ(box.pixel(each.x + 1, 0), iconColour(each.picture)) << each.folder << " " << each.picture;
        EXPECT_EQ(box.pixel(each.x + picture.width() - 1, picture.height() - 1), iconColour(each.picture));
    }
}

struct ThumbnailRow {
    std::string name;
    unsigned char stripEdited;
    // Runs after the fixture has filled the folder and before the paint; check runs after it.
    std::function<void(Scene&)> before;
    std::function<void(Scene&)> check;
};

class ThumbnailEdgeTest : public ThumbnailsTest, public ::testing::WithParamInterface<ThumbnailRow> {};

TEST_P(ThumbnailEdgeTest, ThePaintKeepsDerivedFilesInStep) {
    GetParam().before(scene);
    paintBoth(GetParam().stripEdited);
    GetParam().check(scene);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ThumbnailEdgeTest,
    ::testing::Values(
        ThumbnailRow{"outside_strip_edit_is_overwritten_from_the_desktop_top_while_not_being_edited", 0,
                     [](Scene&) {},
                     [](Scene& scene) {
                         EXPECT_EQ(loaded(scene.work("Temp1.bmp")), placeCoded(176, 12, kTopBlue));
                         EXPECT_EQ(scene.pictures.statusStrip, placeCoded(176, 12, kTopBlue));
                     }},
        ThumbnailRow{"a_desktop_top_of_8_rows_gives_a_strip_of_12_with_4_black_rows", 0,
                     [](Scene& scene) { putPicture(*scene.folder, "Top1.bmp", placeCoded(176, 8, kTopBlue)); },
                     [](Scene& scene) {
                         // setSize to 12 rows adds the four rows the row's name calls black.
                         Bitmap strip = placeCoded(176, 8, kTopBlue);
                         strip.setSize(176, 12);
                         EXPECT_EQ(loaded(scene.work("Temp1.bmp")), strip);
                         EXPECT_EQ(scene.pictures.statusStrip, strip);
                     }},
        ThumbnailRow{"an_8_bit_desktop_top_gives_an_8_bit_strip_with_its_colour_table_and_pixels", 0,
                     [](Scene& scene) { platform::writeWholeFile(scene.work("Top1.bmp"), desktopTopIn(8)); },
                     expectStripOfTopInItsFormat},
        ThumbnailRow{"a_16_bit_5_6_5_desktop_top_gives_a_5_6_5_strip_with_its_pixels", 0,
                     [](Scene& scene) { platform::writeWholeFile(scene.work("Top1.bmp"), desktopTopIn(16)); },
                     expectStripOfTopInItsFormat},
        ThumbnailRow{"outside_strip_edit_is_shown_and_kept_while_being_edited", 1,
                     [](Scene& scene) { scene.remembered = fileText(scene.work("Temp1.bmp")); },
                     [](Scene& scene) {
                         // While the strip is edited, Temp1.bmp keeps its bytes and the box shows
                         // the edited colour instead of Top1.bmp.
                         EXPECT_EQ(fileText(scene.work("Temp1.bmp")), scene.remembered);
                         EXPECT_EQ(scene.pictures.statusStrip, Bitmap(176, 12, kEditedStrip));
                     }},
        ThumbnailRow{"deleted_desktop_top_leaves_strip_file_and_box_but_draws_the_rest", 0,
                     [](Scene& scene) {
                         fs::remove(scene.work("Top1.bmp"));
                         scene.remembered = fileText(scene.work("Temp1.bmp"));
                     },
                     [](Scene& scene) {
                         // Without Top1.bmp, Temp1.bmp and the strip box stay as they were, yet
                         // the splash and Signal boxes are still drawn.
                         EXPECT_FALSE(glimra::desktopTopExists(scene.folder->path(), '1'));
                         EXPECT_EQ(fileText(scene.work("Temp1.bmp")), scene.remembered);
                         EXPECT_EQ(scene.pictures.statusStrip, Bitmap(176, 12, kUntouched));
                         EXPECT_EQ(scene.pictures.splashTop.pixel(5, 5), kSplashTop);
                         EXPECT_EQ(scene.pictures.signalStrip.pixel(100, 5), signalColour(3));
                     }},
        ThumbnailRow{"changed_menu_picture_004_gets_mask_005_from_its_new_corner_colour", 0,
                     [](Scene& scene) {
                         // Blue 5 with placeCoded makes (0,0,5) appear only at the corner, so the
                         // mask is white exactly at (0,0) and the 3x3 square painted in it.
                         Bitmap edited = placeCoded(42, 29, 5);  // its corner colour (0,0,5) recurs nowhere
                         edited.fillRect({10, 10, 3, 3}, {0, 0, 5});
                         putPicture(*scene.folder, "Menu\\004.bmp", edited);
                     },
                     [](Scene& scene) {
                         Bitmap expected(42, 29, platform::kBlack);
                         expected.setPixel(0, 0, platform::kWhite);
                         expected.fillRect({10, 10, 3, 3}, platform::kWhite);
                         EXPECT_EQ(loaded(scene.work("Menu\\005.bmp")), expected);
                         const Bitmap& box = scene.box(glimra::IconBox::SmallFolders);
                         // Menu 004's slot starts at 42; (53, 11) lies in the square and stays
                         // untouched, while (62, 7) keeps its placeCoded colour {20, 7, 5}.
                         EXPECT_EQ(box.pixel(42 + 11, 11), kUntouched);
                         EXPECT_EQ(box.pixel(42 + 20, 7), (Rgb{20, 7, 5}));
                     }},
        ThumbnailRow{"folder_icon_wider_than_its_slot_overlaps_the_next_and_slots_stay", 0,
                     [](Scene& scene) {
                         // Menu 000 becomes 50 wide and Menu 004 is removed, so columns 42 to 49
                         // can only come from Menu 000; Menu 008 still starts at 84, where its
                         // keyed corner leaves 84 untouched and 85 shows its colour.
                         putIcon(*scene.folder, iconOf("Menu", 0), 50);
                         fs::remove(scene.work("Menu\\004.bmp"));
                     },
                     [](Scene& scene) {
                         const Bitmap& box = scene.box(glimra::IconBox::SmallFolders);
                         EXPECT_EQ(box.pixel(49, 5), iconColour(0));
                         EXPECT_EQ(box.pixel(50, 5), kUntouched);
                         EXPECT_EQ(box.pixel(84, 0), kUntouched);
                         EXPECT_EQ(box.pixel(85, 0), iconColour(8));
                     }},
        ThumbnailRow{"missing_picture_keeps_its_mask_file_and_draws_nothing_in_its_slot", 0,
                     [](Scene& scene) {
                         // Without Avkon 138 its mask keeps its old bytes and the StdIcon138 box
                         // stays all kUntouched.
                         fs::remove(scene.work("Avkon\\138.bmp"));
                         scene.remembered = fileText(maskFile(*scene.folder, iconOf("Avkon", 138)));
                     },
                     [](Scene& scene) {
                         EXPECT_EQ(fileText(maskFile(*scene.folder, iconOf("Avkon", 138))), scene.remembered);
                         EXPECT_EQ(scene.box(glimra::IconBox::StdIcon138), Bitmap(44, 44, kUntouched));
                     }}),
    RowName{});

}  // namespace
}  // namespace glimra_test
