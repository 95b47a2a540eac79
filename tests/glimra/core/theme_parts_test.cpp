// Loading and saving the single theme parts between the program folder and the work folder, with the
// real bmconv.

#include "glimra/core/build_steps.h"
#include "glimra/core/theme_parts.h"
#include "glimra/core/theme_unpack.h"
#include "work_folder_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

namespace {

using namespace glimra_test;

// Tests loading and saving single theme parts between the program folder, which holds each part's
// packed file, and the work folder, which holds its pictures as single bitmaps; the real converter
// runs inside the code under test. The ThemeParts fixture fills the work folder as after an
// import. The round trip saves a part, repaints its pictures in colours their depth keeps, saves
// again and loads the part back. Other tests load sample files made elsewhere, load damaged files,
// and check the command file and the folders each load leaves. kMarker shows which pictures a load
// wrote.
const fs::path kRealMbmFolder = fs::path(REAL_FIXTURES_DIR) / "mbm";

// The parts the parameterised tests run over; loadPart picks each one's load function.
const glimra::ThemePart* const kParts[] = {&glimra::kEidPicPart, &glimra::kAvkonPart, &glimra::kAvkonExPart,
                                           &glimra::kBackgroundPart, &glimra::kMenuFoldersPart};

std::string partName(const ::testing::TestParamInfo<const glimra::ThemePart*>& row) {
    // The test name is the part's file name up to its first full stop, or the whole name when it
    // has none.
    return std::string(row.param->fileName.substr(0, row.param->fileName.find('.')));
}

bool loadPart(glimra::WorkFolder& work, const glimra::ThemePart& part, const fs::path& programFolder) {
    // The menu folders part has a load function of its own; every other part goes through
    // loadPicturesPart.
    return &part == &glimra::kMenuFoldersPart ? glimra::loadMenuFolders(work, programFolder)
                                              : glimra::loadPicturesPart(work, part, programFolder);
}

// A colour that the depth a pack command names keeps as it is.
platform::Rgb keptColour(std::string_view option, std::mt19937& random) {
    static constexpr std::array<std::uint32_t, 16> kColour16{0x000000, 0x555555, 0x800000, 0x808000, 0x008000, 0xFF0000,
                                                             0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0x800080,
                                                             0x000080, 0x008080, 0xAAAAAA, 0xFFFFFF};
    // random() % levels is taken before the multiply. Levels 6 with step 0x33 give 0, 51, ... 255,
    // and levels 16 with step 17 give 0, 17, ... 255.
    auto level = [&](int levels, int step) { return static_cast<std::uint8_t>(random() % levels * step); };
    // Depth 1: black or white only.
    if (option == "1") return random() % 2 ? platform::kWhite : platform::kBlack;
    if (option == "c4") {
        // Depth c4: one of the sixteen table colours, split into its three bytes.
        const std::uint32_t rgb = kColour16[random() % kColour16.size()];
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
    }
    if (option == "c8") return {level(6, 0x33), level(6, 0x33), level(6, 0x33)};
    if (option == "c12") return {level(16, 17), level(16, 17), level(16, 17)};
    // 24 bits: any colour but the two greys the packer substitutes.
    platform::Rgb colour{level(256, 1), level(256, 1), level(256, 1)};
    // Setting blue to 7 moves either grey off its substituted value.
    if (colour == platform::Rgb{128, 128, 128} || colour == platform::Rgb{192, 192, 192}) colour.blue = 7;
    return colour;
}

platform::Bitmap randomPicture(int width, int height, std::string_view option, std::mt19937& random) {
    platform::Bitmap picture(width, height);
    // Pixels are drawn in row order from the shared generator, so a fixed seed gives the same
    // picture every run.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, keptColour(option, random));
    return picture;
}

std::map<std::string, platform::Bitmap> picturesOf(const glimra::WorkFolder& work, const glimra::ThemePart& part) {
    std::map<std::string, platform::Bitmap> pictures;
    // Keyed by name, so later lookups do not depend on the part's order.
    for (const auto& name : glimra::pictureNames(part)) pictures[name] = loaded(work.file(name));
    return pictures;
}

// A picture no unpack writes, so that a kept picture shows.
const platform::Bitmap kMarker(3, 2, platform::Rgb{1, 254, 77});

void markPictures(const glimra::WorkFolder& work, const glimra::ThemePart& part) {
    // A picture that still equals kMarker after a load was not written by that load.
    for (const auto& name : glimra::pictureNames(part)) kMarker.save(work.file(name));
}

// The default theme, a desktop top for every scheme and a background, as after an import.
class ThemeParts : public WorkFolderTest {
protected:
    ThemeParts() {
        glimra::UnpackThemeBitmaps(workFolder(), false, false);
        // A desktop top for each of the schemes 1 to 4.
        for (char digit : {'1', '2', '3', '4'}) glimra::PrepareBuildStep(workFolder(), glimra::BuildStep::DesktopTop, digit);
        // A one-coloured 176 x 132 background saved as Back.bmp.
        platform::Bitmap(176, 132, platform::Rgb{30, 90, 160}).save(work("Back.bmp"));
    }

    fs::path program(std::string_view name) const { return root() / "program" / name; }
    fs::path programFolder() const { return root() / "program"; }
};

class ThemePartRoundTrip : public ThemeParts, public ::testing::WithParamInterface<const glimra::ThemePart*> {};

// Every picture gets colours its depth keeps; the save remakes the masks and writes the carried About
// picture, so the pictures as the save left them are what the load must give back.
TEST_P(ThemePartRoundTrip, SaveThenLoadGivesBackThePicturesAsSaved) {
    const glimra::ThemePart& part = *GetParam();
    // The first save builds the part's file from the fixture's pictures, so its records give each
    // picture's size and depth.
    glimra::saveThemePart(workFolder(), part, programFolder());
    const std::vector<MbmRecord> records = mbmRecordsOf(program(part.fileName));
    const std::vector<std::string> names = glimra::pictureNames(part);
    // One record per listed picture, in the list's order, which the loop below relies on.
    ASSERT_EQ(records.size(), names.size());

    // Fixed seed, so the painted pictures are the same on every run.
    std::mt19937 random(13);
    std::map<std::string, platform::Bitmap> painted;
    for (std::size_t i = 0; i < names.size(); ++i) {
        painted[names[i]] = randomPicture(records[i].width, records[i].height, records[i].option, random);
        painted[names[i]].save(work(names[i]));
    }
    glimra::saveThemePart(workFolder(), part, programFolder());
    const auto saved = picturesOf(workFolder(), part);
    // For the parts up to Background, the save keeps each painted picture as painted. About.bmp is
    // skipped because the save writes the carried picture over it.
    if (part.buildStep <= glimra::BuildStep::Background) {  // the 24-bit parts
        for (const auto& name : names) {
            if (name == "About.bmp") continue;
            EXPECT_EQ(saved.at(name), painted.at(name)) << name;
        }
    }
    // Marked before the load, so a picture the load did not write cannot pass by still holding the
    // saved version.
    markPictures(workFolder(), part);

    ASSERT_TRUE(loadPart(workFolder(), part, programFolder()));

    // Each picture the load wrote must equal what the save left, and the work copy must match the
    // program's file byte for byte.
    for (const auto& name : names) EXPECT_EQ(loaded(work(name)), saved.at(name)) << name;
    EXPECT_EQ(fileText(work(part.workCopy)), fileText(program(part.fileName)));
}

INSTANTIATE_TEST_SUITE_P(Parts, ThemePartRoundTrip, ::testing::ValuesIn(kParts), partName);

class RealPartFile : public ThemeParts, public ::testing::WithParamInterface<const glimra::ThemePart*> {};

// Files made by other tools, with other sizes and depths than the phone's: each one that holds enough
// pictures fills every picture the part lists with its own, in order.
TEST_P(RealPartFile, EveryIntactRealFileWithEnoughPicturesLoadsAsThePart) {
    const glimra::ThemePart& part = *GetParam();
    const std::vector<std::string> names = glimra::pictureNames(part);
    for (const auto& entry : fs::directory_iterator(kRealMbmFolder)) {
        const std::string file = entry.path().filename().string();
        // Only .mbm files are used; the damaged samples belong to DamagedPartFile.
        if (entry.path().extension() != ".mbm" || file.starts_with("damaged_")) continue;
        const std::vector<MbmRecord> records = mbmRecordsOf(entry.path());
        // A file with fewer pictures than the part lists is skipped; only as many pictures as the
        // part lists are checked.
        if (records.size() < names.size()) continue;
        SCOPED_TRACE(file);
        // Overwrites the program file that the previous sample left.
        fs::copy_file(entry.path(), program(part.fileName), fs::copy_options::overwrite_existing);
        // The sample files are read-only; a copy takes that along and, as on Windows, is then not replaced.
        fs::permissions(program(part.fileName), fs::perms::owner_write, fs::perm_options::add);
        markPictures(workFolder(), part);

        ASSERT_TRUE(loadPart(workFolder(), part, programFolder()));

        for (std::size_t i = 0; i < names.size(); ++i) {
            const platform::Bitmap picture = loaded(work(names[i]));
            // The load keeps each sample's own sizes, picture i taking the size of the file's
            // record i.
            EXPECT_EQ(picture.width(), records[i].width) << names[i];
            EXPECT_EQ(picture.height(), records[i].height) << names[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, RealPartFile, ::testing::ValuesIn(kParts), partName);

struct DamagedRow {
    std::string name;
    std::string file;
    const glimra::ThemePart* part;
    std::size_t written;  // the pictures the converter gets out before the damage

    friend void PrintTo(const DamagedRow& row, std::ostream* out) { *out << row.name; }
};

class DamagedPartFile : public ThemeParts, public ::testing::WithParamInterface<DamagedRow> {};

TEST_P(DamagedPartFile, LeavesThePicturesItCouldNotWriteAsTheyWere) {
    const DamagedRow& row = GetParam();
    // No overwrite option, so the copy fails if the program folder already holds this part's file.
    fs::copy_file(kRealMbmFolder / row.file, program(row.part->fileName));
    markPictures(workFolder(), *row.part);

    // The load still reports success for a damaged file.
    EXPECT_TRUE(loadPart(workFolder(), *row.part, programFolder()));

    const std::vector<std::string> names = glimra::pictureNames(*row.part);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(loaded(work(names[i])) == kMarker, i >= row.written) << names[i];
}

// A table pointing past the end writes no picture, whichever part reads the file. A file cut
// short, read as the Avkon part, writes the 111 pictures before the cut.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPartFile,
    ::testing::Values(DamagedRow{"a_table_past_the_end_as_background_writes_nothing", "damaged_FrameIcon.mbm",
                                 &glimra::kBackgroundPart, 0},
                      DamagedRow{"a_table_past_the_end_as_menu_folders_writes_nothing", "damaged_FrameIcon.mbm",
                                 &glimra::kMenuFoldersPart, 0},
                      DamagedRow{"a_file_cut_short_as_Avkon_writes_the_pictures_before_the_cut", "damaged_lots.mbm",
                                 &glimra::kAvkonPart, 111}),
    RowName());

std::vector<std::string> numbered(std::string_view folder, int count) {
    std::vector<std::string> names;
    // Names from indexedBitmapName for the indexes 0 to count - 1.
    for (int i = 0; i < count; ++i) names.push_back(glimra::indexedBitmapName(folder, i));
    return names;
}

std::vector<std::string> joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
    // Appends tail to the copy of head taken by value.
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

using ThemePartLoad = ThemeParts;

TEST_F(ThemePartLoad, EachLoadWritesItsCommandFileAndCreatesItsFolder) {
    // Each command file starts with a /u line naming the packed file, followed by the picture
    // names. The small parts list them on one space-separated line, the numbered ones one name per
    // line.
    const std::vector<std::pair<const glimra::ThemePart*, std::vector<std::string>>> expected{
        {&glimra::kEidPicPart, {"/u Eid.mbm", "SplashTop.bmp Top1.bmp Top2.bmp Top3.bmp Top4.bmp"}},
        {&glimra::kAvkonPart, joined({"/u Avk.mbm"}, numbered("Avkon", 508))},
        {&glimra::kAvkonExPart, joined({"/u AvkEx.mbm"}, numbered("Signal", 12))},
        {&glimra::kBackgroundPart, {"/u Back.mbm", "Back.bmp About.bmp"}},
        {&glimra::kMenuFoldersPart, joined({"/u menu_folders.mbm"}, numbered("Menu", 24))}};
    for (const auto& [part, lines] : expected) {
        // The work folder's Avkon.mbm serves as the program file for every part; the expected
        // command files do not depend on its contents.
        fs::copy_file(work("Avkon.mbm"), program(part->fileName), fs::copy_options::overwrite_existing);
        fs::remove_all(work("Avkon"));
        fs::remove_all(work("Signal"));
        // The folders and the converter's executable are removed, so no load can use what the
        // previous load left.
        fs::remove(work("bmconv.exe"));
        EXPECT_TRUE(loadPart(workFolder(), *part, programFolder()));
        EXPECT_EQ(fileText(work("com.txt")), crLfLines(lines)) << part->fileName;
        // Only the Avkon part's load creates the Avkon folder, and only the AvkonEx part's load
        // creates the Signal folder.
        EXPECT_EQ(fs::is_directory(work("Avkon")), part == &glimra::kAvkonPart) << part->fileName;
        EXPECT_EQ(fs::is_directory(work("Signal")), part == &glimra::kAvkonExPart) << part->fileName;
        // The load must leave the current folder where the test started.
        EXPECT_EQ(fs::current_path(), startFolder());
    }
}

}  // namespace
