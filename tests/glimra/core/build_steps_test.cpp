// The build steps on a work folder holding the default theme, run with the real bmconv.

#include "glimra/core/build_steps.h"
#include "glimra/core/runtime_stop.h"
#include "glimra/core/theme_unpack.h"
#include "work_folder_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using namespace glimra_test;

// The command file step 4 is expected to write: the target, then twelve pictures, which matches
// the row's 12 bitmaps. Of the /1 lines, 007 to 011 are the masks the row expects remade; 006 is
// not among them.
std::vector<std::string> signalLines() {
    return {"SIS\\AvkonEx.mbm",   "/c4Signal\\000.bmp", "/c12Signal\\001.bmp", "/c12Signal\\002.bmp",
            "/c12Signal\\003.bmp", "/c12Signal\\004.bmp", "/c12Signal\\005.bmp", "/1Signal\\006.bmp",
            "/1Signal\\007.bmp",   "/1Signal\\008.bmp",   "/1Signal\\009.bmp",   "/1Signal\\010.bmp",
            "/1Signal\\011.bmp"};
}

// Twenty-four pictures after the target. Even indexes take /c12 and odd ones /1. substr(1) drops
// the first character of the name built for an empty folder before "Menu\" is put in front.
std::vector<std::string> menuLines() {
    std::vector<std::string> lines{"SIS\\menu_folders.mbm"};
    for (int i = 0; i < 24; ++i) lines.push_back((i % 2 ? "/1Menu\\" : "/c12Menu\\") + glimra::indexedBitmapName("", i).substr(1));
    return lines;
}

// The step is passed to PrepareBuildStep. commandFile is called when the test runs, not when the
// table is built. result is the built file under the work folder, bitmaps is its expected record
// count, and remadeMasks lists each picture with its mask.
struct StepRow {
    std::string name;
    std::uint8_t step;
    std::function<std::string()> commandFile;
    std::string result;
    int bitmaps;
    std::vector<std::pair<std::string, std::string>> remadeMasks;  // picture, mask

    // gtest prints the row by its name rather than dumping the struct's bytes.
    friend void PrintTo(const StepRow& row, std::ostream* out) { *out << row.name; }
};

// Turns index pairs into file names within the folder, for example ("Signal", {1, 7}) into the
// names of bitmap 1 and bitmap 7.
std::vector<std::pair<std::string, std::string>> indexedPairs(std::string_view folder, std::vector<std::pair<int, int>> pairs) {
    std::vector<std::pair<std::string, std::string>> names;
    for (auto [picture, mask] : pairs)
        names.emplace_back(glimra::indexedBitmapName(folder, picture), glimra::indexedBitmapName(folder, mask));
    return names;
}

// Gives (0,1), (2,3) … (22,23), twelve pairs: the twelve menu masks of step 5.
std::vector<std::pair<int, int>> menuPairs() {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < 24; i += 2) pairs.emplace_back(i, i + 1);
    return pairs;
}

class BuildStep : public WorkFolderTest, public ::testing::WithParamInterface<StepRow> {
protected:
    // The default theme with a desktop top for every scheme and a background, as after an import.
    void SetUp() override {
        // Unpacks the default theme into the work folder.
        glimra::UnpackThemeBitmaps(workFolder(), false, false);
        // Step 6 writes Top<digit>.bmp for the given scheme, so four calls leave Top1 to Top4 for
        // step 1's command file.
        for (char digit : {'1', '2', '3', '4'}) glimra::PrepareBuildStep(workFolder(), 6, digit);
        // The background picture that step 2 packs with About.bmp.
        platform::Bitmap(176, 132, platform::Rgb{30, 90, 160}).save(work("Back.bmp"));
    }
};

// The process's current folder lies outside the work folder: the step names every file by its full path,
// finds the tool written there and leaves the current folder as it was.
TEST_P(BuildStep, WritesItsCommandFileRemakesItsMasksAndBuildsItsFile) {
    const StepRow& row = GetParam();
    const platform::Bitmap stale(1, 1, platform::Rgb{255, 0, 0});
    // A 1×1 red bitmap overwrites every mask the row expects remade. The mask check below then
    // passes only if the step wrote each mask again.
    for (const auto& pair : row.remadeMasks) stale.save(work(pair.second));

    glimra::PrepareBuildStep(workFolder(), row.step, '1');

    // The command file must match byte for byte, CR LF endings included.
    EXPECT_EQ(fileText(work("com.txt")), row.commandFile());
    EXPECT_EQ(mbmRecordsOf(work(row.result)).size(), static_cast<std::size_t>(row.bitmaps));
    for (const auto& [picture, mask] : row.remadeMasks)
        EXPECT_EQ(loaded(work(mask)), maskOf(loaded(work(picture)))) << mask;
    // The step must leave the process's current folder where the test started.
    EXPECT_EQ(fs::current_path(), startFolder());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BuildStep,
    ::testing::Values(
        StepRow{"step_1_builds_EidPic_from_the_splash_and_four_desktop_tops", 1,
                [] { return crLfLines({"SIS\\EidPic.mbm", "/c24SplashTop.bmp /c24Top1.bmp /c24Top2.bmp /c24Top3.bmp /c24Top4.bmp"}); },
                "SIS\\EidPic.mbm", 5, {}},
        StepRow{"step_2_builds_the_background_with_the_carried_about_picture", 2,
                [] { return crLfLines({"SIS\\backgroundimage.mbm", "/c24Back.bmp /c24About.bmp"}); },
                "SIS\\backgroundimage.mbm", 2, {}},
        StepRow{"step_3_writes_the_Avkon_command_file_verbatim_and_remakes_four_masks", 3,
                [] { return resourceText("PKG", "AVCOM"); }, "SIS\\Avkon.mbm", 508,
                indexedPairs("Avkon", {{136, 137}, {138, 139}, {202, 203}, {445, 446}})},
        StepRow{"step_4_remakes_the_five_signal_masks_and_builds_AvkonEx", 4, [] { return crLfLines(signalLines()); },
                "SIS\\AvkonEx.mbm", 12, indexedPairs("Signal", {{1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}})},
        StepRow{"step_5_remakes_the_twelve_menu_masks_and_builds_the_menu_folders", 5,
                [] { return crLfLines(menuLines()); }, "SIS\\menu_folders.mbm", 24, indexedPairs("Menu", menuPairs())}),
    RowName());

using BuildStepFiles = WorkFolderTest;

// Step 0 writes the carried tool byte for byte and makes it executable by its owner.
TEST_F(BuildStepFiles, StepZeroWritesTheRunnableTool) {
    glimra::PrepareBuildStep(workFolder(), 0, '1');
    EXPECT_EQ(fileText(work("bmconv.exe")), resourceText("EXTPROGS", "BMC"));
    EXPECT_NE(fs::status(work("bmconv.exe")).permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST_F(BuildStepFiles, StepSixWritesOnlyTheCurrentSchemesDesktopTopOverALongerFile) {
    // A file of 200,000 bytes that is longer than the carried picture. The equality below fails if
    // any of its tail is left behind.
    std::ofstream(work("Top3.bmp"), std::ios::binary) << std::string(200000, 'x');
    glimra::PrepareBuildStep(workFolder(), 6, '3');
    EXPECT_EQ(fileText(work("Top3.bmp")), resourceText("PKG", "NIMG"));
    // Only scheme 3's top is written; the tops of the other schemes are not created.
    for (const char* other : {"Top1.bmp", "Top2.bmp", "Top4.bmp"}) EXPECT_FALSE(fs::exists(work(other)));
}

// A user's About.bmp of another size and colour is replaced by the carried one, and the background
// file still holds two bitmaps.
TEST_F(BuildStepFiles, StepTwoReplacesAnAboutPictureFromAUsersTheme) {
    platform::Bitmap(143, 101, platform::Rgb{1, 2, 3}).save(work("About.bmp"));
    platform::Bitmap(176, 132).save(work("Back.bmp"));
    glimra::PrepareBuildStep(workFolder(), 0, '1');
    glimra::PrepareBuildStep(workFolder(), 2, '1');
    EXPECT_EQ(fileText(work("About.bmp")), resourceText("PKG", "ABOUT"));
    EXPECT_EQ(mbmRecordsOf(work("SIS\\backgroundimage.mbm")).size(), 2u);
}

TEST_F(BuildStepFiles, AnUnknownStepOnlyCreatesTheMissingBuildFolder) {
    // This fixture unpacks nothing, so once SIS is removed the work folder is empty.
    fs::remove_all(work("SIS"));
    glimra::PrepareBuildStep(workFolder(), 7, '1');
    glimra::PrepareBuildStep(workFolder(), 255, '1');
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(workFolder().path())) entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"SIS"});
    EXPECT_TRUE(fs::is_directory(work("SIS")));
}

TEST_F(BuildStepFiles, ACommandFileThatCannotBeCreatedStopsTheStep) {
    // A folder named com.txt, so the command file cannot be created.
    fs::create_directory(work("com.txt"));
    try {
        glimra::PrepareBuildStep(workFolder(), 1, '1');
        FAIL() << "no stop";
    } catch (const glimra::RuntimeStop& stop) {
        // Code 5, with the matching "Runtime error 5" text.
        EXPECT_EQ(stop.code(), 5);
        EXPECT_STREQ(stop.what(), "Runtime error 5");
    }
    // The step stops before building anything, so no EidPic.mbm appears.
    EXPECT_FALSE(fs::exists(work("SIS\\EidPic.mbm")));
}

TEST_F(BuildStepFiles, AMissingWorkFolderStopsTheStepBeforeAnyMaskIsWritten) {
    // The parent folder does not exist either.
    const glimra::WorkFolder missing(root() / "elsewhere" / "WorkDir");
    EXPECT_THROW(
        try { glimra::PrepareBuildStep(missing, 4, '1'); } catch (const glimra::RuntimeStop& stop) {
            EXPECT_EQ(stop.code(), 3);
            // Rethrown after the code is checked, so EXPECT_THROW still sees a RuntimeStop.
            throw;
        },
        glimra::RuntimeStop);
    // Nothing is created on the way, neither the folders nor any mask.
    EXPECT_FALSE(fs::exists(root() / "elsewhere"));
}

}  // namespace
