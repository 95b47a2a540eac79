// Unpacking the theme's multi-bitmap files into the work folder with the real bmconv.

#include "glimra/core/build_steps.h"
#include "glimra/core/theme_unpack.h"
#include "platform/core/process.h"
#include "work_folder_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace glimra_test;

// Lists only the folder's own entries, not those of its sub-folders, and adds "/" to each
// directory name so a folder and a file of the same name compare differently; the set makes the
// comparison ignore listing order.
std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    return names;
}

// substr(1) drops the first character of each name built for an empty folder, leaving bare file
// names as entriesOf lists them inside that folder.
std::set<std::string> numberedBitmaps(int count) {
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) names.insert(glimra::indexedBitmapName("", i).substr(1));
    return names;
}

// The command file's lines: "/u" and the source .mbm first, then one output path per bitmap, so a
// count of 24 gives 25 lines.
std::vector<std::string> unpackList(std::string_view source, std::string_view folder, int count) {
    std::vector<std::string> lines{"/u " + std::string(source)};
    for (int i = 0; i < count; ++i) lines.push_back(glimra::indexedBitmapName(folder, i));
    return lines;
}

// Only the owner's execute bit is checked.
bool isRunnable(const fs::path& file) {
    return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

using ThemeUnpack = WorkFolderTest;

// The return value is false here; the only other checks are what lands in the work folder and that
// the current folder is the start folder afterwards.
TEST_F(ThemeUnpack, FirstStartFillsTheWorkFolder) {
    EXPECT_FALSE(glimra::UnpackThemeBitmaps(workFolder(), false, false));

    EXPECT_EQ(workFolder().path(), root() / "windows" / "Temp" / "WorkDir");
    EXPECT_EQ(entriesOf(workFolder().path()),
              (std::set<std::string>{"Avkon/", "Signal/", "Menu/", "SIS/", "SplashTop.bmp", "Avkon.mbm",
                                     "AvkonEx.mbm", "menu_folders.mbm", "bmconv.exe", "com.txt"}));
    EXPECT_EQ(entriesOf(work("Avkon")), numberedBitmaps(508));
    EXPECT_EQ(entriesOf(work("Signal")), numberedBitmaps(12));
    EXPECT_EQ(entriesOf(work("Menu")), numberedBitmaps(24));
    EXPECT_TRUE(entriesOf(work("SIS")).empty());
    // com.txt holds only the menu_folders list of 24 bitmaps, so that is the command file the
    // unpack leaves behind.
    EXPECT_EQ(fileText(work("com.txt")), crLfLines(unpackList("menu_folders.mbm", "Menu", 24)));

    EXPECT_EQ(fileText(work("bmconv.exe")), resourceText("EXTPROGS", "BMC"));
    // Besides matching the resource byte for byte, bmconv.exe must be executable, or the unpack
    // could not run it.
    EXPECT_TRUE(isRunnable(work("bmconv.exe")));
    EXPECT_EQ(fileText(work("Avkon.mbm")), resourceText("PKG", "AVKON"));
    EXPECT_EQ(fileText(work("AvkonEx.mbm")), resourceText("PKG", "AVKONEX"));
    EXPECT_EQ(fileText(work("menu_folders.mbm")), resourceText("PKG", "MENUF"));
    EXPECT_EQ(fileText(work("SplashTop.bmp")), resourceText("PKG", "SPLT"));
    // The unpack may change folders while it works but must return to the start folder.
    EXPECT_EQ(fs::current_path(), startFolder());
}

TEST_F(ThemeUnpack, DefaultBitmapsHaveTheSizesTheWindowShowsAndMatchingMasks) {
    glimra::UnpackThemeBitmaps(workFolder(), false, false);
    struct Pair {
        std::string picture;
        std::string mask;
        int width;
        int height;
    };
    std::vector<Pair> pairs{{"Avkon\\136.bmp", "Avkon\\137.bmp", 42, 29},
                            {"Avkon\\138.bmp", "Avkon\\139.bmp", 44, 44},
                            {"Avkon\\202.bmp", "Avkon\\203.bmp", 30, 40},
                            {"Avkon\\445.bmp", "Avkon\\446.bmp", 44, 12},
                            {"Signal\\000.bmp", "Signal\\006.bmp", 32, 12}};
    // Signal pictures 1 to 5 pair with masks 7 to 11, so with 000/006 all 12 Signal files are
    // covered.
    for (int i = 1; i <= 5; ++i)
        pairs.push_back({glimra::indexedBitmapName("Signal", i), glimra::indexedBitmapName("Signal", i + 6), 32, 12});
    // Menu holds 12 picture and mask pairs, even picture and odd mask; i % 4 picks the size, so
    // 000, 004 and 008 are 42x29 while 002, 006 and 010 are 44x44.
    for (int i = 0; i < 24; i += 2)
        pairs.push_back({glimra::indexedBitmapName("Menu", i), glimra::indexedBitmapName("Menu", i + 1),
                         i % 4 == 0 ? 42 : 44, i % 4 == 0 ? 29 : 44});
    for (const auto& pair : pairs) {
        const platform::Bitmap picture = loaded(work(pair.picture));
        EXPECT_EQ(picture.width(), pair.width) << pair.picture;
        EXPECT_EQ(picture.height(), pair.height) << pair.picture;
        // Each mask on disk must equal convertToMask applied to its picture.
        EXPECT_EQ(loaded(work(pair.mask)), maskOf(picture)) << pair.mask;
    }
    EXPECT_EQ(loaded(work("SplashTop.bmp")).width(), 176);
}

TEST_F(ThemeUnpack, MenuOnlyUnpacksTheMenuFolders) {
    fs::create_directory(work("Menu"));
    platform::writeResourceToFile("PKG", "MENUF", work("menu_folders.mbm"));

    // Passing true as the second argument unpacks only menu_folders.mbm; Avkon, Signal and the
    // other .mbm files must not appear.
    EXPECT_FALSE(glimra::UnpackThemeBitmaps(workFolder(), true, false));

    EXPECT_EQ(entriesOf(workFolder().path()),
              (std::set<std::string>{"Menu/", "SIS/", "menu_folders.mbm", "bmconv.exe", "com.txt"}));
    EXPECT_EQ(entriesOf(work("Menu")), numberedBitmaps(24));
}

struct UserBackgroundRow {
    std::string name;
    int backWidth;  // 0: the theme has no background file
    // The value UnpackThemeBitmaps is expected to return for this row.
    bool narrow;

    // Lets gtest print the row by its name alone.
    friend void PrintTo(const UserBackgroundRow& row, std::ostream* out) { *out << row.name; }
};

class UserThemeUnpack : public WorkFolderTest, public ::testing::WithParamInterface<UserBackgroundRow> {};

// A user's theme: the default files plus EidPic.mbm and backgroundimage.mbm built from pictures that
// are then taken away again, so only the unpack can bring them back.
TEST_P(UserThemeUnpack, ReturnsTheNarrowFlagAndLeavesTheBackgroundLoaded) {
    const UserBackgroundRow& row = GetParam();
    glimra::UnpackThemeBitmaps(workFolder(), false, false);
    // These build steps run in this order so that SIS\EidPic.mbm exists for the copy that follows.
    for (char digit : {'1', '2', '3', '4'}) glimra::PrepareBuildStep(workFolder(), 6, digit);
    glimra::PrepareBuildStep(workFolder(), 1, '1');
    fs::copy_file(work("SIS\\EidPic.mbm"), work("EidPic.mbm"));
    if (row.backWidth > 0) {
        // A 132-high background of the row's width, packed by build step 2 into
        // SIS\backgroundimage.mbm.
        platform::Bitmap(row.backWidth, 132, platform::Rgb{10, 120, 200}).save(work("Back.bmp"));
        glimra::PrepareBuildStep(workFolder(), 2, '1');
        fs::copy_file(work("SIS\\backgroundimage.mbm"), work("backgroundimage.mbm"));
    }
    // The pictures and the Avkon folder are removed so that their presence afterwards can only
    // come from the unpack.
    for (const char* picture : {"Back.bmp", "About.bmp", "SplashTop.bmp", "Top1.bmp", "Top4.bmp"})
        fs::remove(work(picture));
    fs::remove_all(work("Avkon"));
    // A 3x3 placeholder makes it visible whether the unpack replaced WorkBmp.
    workFolder().WorkBmp = platform::Bitmap(3, 3);

    // True as the third argument unpacks a user's theme, and the result is the narrow flag.
    EXPECT_EQ(glimra::UnpackThemeBitmaps(workFolder(), false, true), row.narrow);

    // WorkBmp takes the background's width, which is zero when the theme has no background.
    EXPECT_EQ(workFolder().WorkBmp.width(), row.backWidth);
    EXPECT_EQ(workFolder().WorkBmp, loaded(work("Back.bmp")));
    EXPECT_EQ(fs::exists(work("About.bmp")), row.backWidth > 0);
    for (const char* picture : {"SplashTop.bmp", "Top1.bmp", "Top4.bmp"}) EXPECT_TRUE(fs::exists(work(picture)));
    EXPECT_EQ(entriesOf(work("Avkon")).size(), 508u);
    // Every row, including the one without backgroundimage.mbm, leaves the background command file
    // with both outputs on one line.
    EXPECT_EQ(fileText(work("com.txt")), crLfLines({"/u backgroundimage.mbm", "Back.bmp About.bmp"}));
}

// 176 is the boundary: 175 wide is narrow, 176 is not, and a missing background also counts as
// narrow.
INSTANTIATE_TEST_SUITE_P(Backgrounds, UserThemeUnpack,
                         ::testing::Values(UserBackgroundRow{"a_background_175_wide_is_narrow", 175, true},
                                           UserBackgroundRow{"a_background_176_wide_is_not", 176, false},
                                           UserBackgroundRow{"a_missing_background_counts_as_narrow", 0, true}),
                         RowName());

}  // namespace
