/*
 * Runs the bmconv program end to end through runBmconv inside a temporary folder. Command files,
 * pictures and outputs live in a work folder, and a scratch folder is passed beside it. The tests
 * compare packing and unpacking with reference files byte for byte and unpack every real
 * multi-bitmap fixture. They also check command parsing (CR LF lines, backslashes, names whose
 * case differs, words on the command line) and pin the exit code and exact error text of each
 * failure. Each error case also checks that no target and no .tmp file remains in the work folder.
 */
#include "bitmap/pixel_art.h"
#include "bmconv/bmconv_process.h"
#include "platform/bitmap/bmp.h"
#include "platform/core/files.h"
#include "platform/temporary_folder.h"
#include "support/core/long_names.h"
#include "support/core/row_name.h"
#include "tools/bmconv/core/mbm_reader.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using testing_pixels::pictureOf;

const fs::path kMbmFolder = fs::path(REAL_FIXTURES_DIR) / "mbm";
const fs::path kGolden = kMbmFolder / "golden";

class BmconvProcess : public ::testing::Test {
protected:
    // The constructor makes only scratch; work is made by writeText, by run or by the test itself.
    BmconvProcess() { fs::create_directories(scratch()); }

    fs::path work() const { return folder_.root() / "work"; }
    fs::path scratch() const { return folder_.root() / "scratch"; }

    // Creates any missing parent folders, then writes in binary so CR LF stays as given.
    void writeText(const fs::path& relative, const std::string& text) const {
        fs::create_directories((work() / relative).parent_path());
        std::ofstream(work() / relative, std::ios::binary) << text;
    }
    void writePicture(const fs::path& relative, const platform::Bitmap& picture) const {
        const auto bytes = platform::encodeBmp(picture);
        writeText(relative, std::string(bytes.begin(), bytes.end()));
    }
    // Records a failure and returns an empty bitmap when the file does not read, so the comparison
    // that follows fails instead of using a bad result.
    platform::Bitmap pictureAt(const fs::path& relative) const {
        auto picture = platform::readBmpFile(work() / relative);
        EXPECT_TRUE(picture.ok()) << relative;
        return picture.ok() ? picture->bitmap : platform::Bitmap();
    }
    // Runs bmconv with work as its folder, the given arguments, and scratch as the third argument.
    BmconvRun run(const std::vector<std::string>& arguments) const {
        fs::create_directories(work());
        return runBmconv(work(), arguments, scratch());
    }
    // A fixture's path as a command file in the work folder may write it: relative, without "/" first.
    std::string fromWork(const fs::path& file) const { return fs::relative(file, work()).string(); }

private:
    TemporaryFolder folder_;
};

// The list and its pictures are linked into the work folder, so the list runs exactly as it stands.
TEST_F(BmconvProcess, PacksTheGoldenListByteForByte) {
    // test1_ref.mbm is left out of the links because its extension is .mbm; the produced test1.mbm
    // is then compared against it.
    fs::create_directories(work());
    for (const auto& entry : fs::directory_iterator(kGolden)) {
        const std::string name = entry.path().filename().string();
        if (name == "test1.lst" || (name.starts_with("test1_") && entry.path().extension() == ".bmp"))
            fs::create_symlink(entry.path(), work() / name);
    }
    const BmconvRun result = run({"test1.lst"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(textOfFile(work() / "test1.mbm"), textOfFile(kGolden / "test1_ref.mbm"));
}

TEST_F(BmconvProcess, UnpacksTheGoldenFileByteForByte) {
    const std::vector<std::string> sizes = {"48i", "48m", "32i", "32m", "24i", "24m", "16i", "16m"};
    // fromWork gives a path relative to work, so /u reaches the golden file in the fixture folder.
    std::string commands = "/u " + fromWork(kGolden / "test1_ref.mbm") + "\r\n";
    // One output name per bitmap, in table order; each output is compared with its decomp_ref_
    // counterpart.
    for (const std::string& size : sizes) commands += "out_" + size + ".bmp\r\n";
    writeText("com.txt", commands);
    const BmconvRun result = run({"com.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const std::string& size : sizes)
        EXPECT_EQ(textOfFile(work() / ("out_" + size + ".bmp")), textOfFile(kGolden / ("decomp_ref_" + size + ".bmp")))
            << size;
}

TEST_F(BmconvProcess, UnpacksEveryRealFile) {
    for (const auto& entry : fs::directory_iterator(kMbmFolder)) {
        if (entry.path().extension() != ".mbm") continue;
        const std::string name = entry.path().filename().string();
        const bool damaged = name.starts_with("damaged_");
        const auto bytes = platform::readWholeFile(entry.path());
        ASSERT_TRUE(bytes.ok());
        const auto contents = bmconv::readMbm(*bytes);
        // listed is the table's own count, so names are given even for entries beyond those the
        // table holds. A file that does not read gets one name, so the command still has an output
        // line.
        const std::size_t count = contents.ok() ? contents->listed : 1;
        std::string commands = "/u " + fromWork(entry.path()) + "\r\n";
        for (std::size_t i = 0; i < count; ++i) commands += name + "_" + std::to_string(i) + ".bmp\r\n";
        writeText("com.txt", commands);
        const BmconvRun result = run({"com.txt"});
        // Files named damaged_ must be refused with exit 4 and a message about their table.
        if (damaged) {
            EXPECT_EQ(result.exitCode, 4) << name;
            EXPECT_NE(result.err.find(fromWork(entry.path()) + ": the bitmap table"), std::string::npos) << result.err;
            continue;
        }
        EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_FALSE(pictureAt(name + "_" + std::to_string(i) + ".bmp").empty()) << name << " " << i;
    }
}

TEST_F(BmconvProcess, DamagedTableStillGivesTheBitmapsItHolds) {
    // damaged_lots.mbm lists 200 bitmaps but holds 111 offsets: lots_0 to lots_110 must be written
    // and the rest reported, and the exit code is still 4.
    std::string commands = "/u " + fromWork(kMbmFolder / "damaged_lots.mbm") + "\r\n";
    for (int i = 0; i < 200; ++i) commands += "lots_" + std::to_string(i) + ".bmp\r\n";
    writeText("com.txt", commands);
    const BmconvRun result = run({"com.txt"});
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_NE(result.err.find("the bitmap table lists 200 bitmaps but holds only 111; not written: lots_111.bmp to "
                              "lots_199.bmp"),
              std::string::npos)
        << result.err;
    // lots_110 is the last entry held, and lots_111 the first one missing.
    EXPECT_TRUE(fs::exists(work() / "lots_110.bmp"));
    EXPECT_FALSE(fs::exists(work() / "lots_111.bmp"));
}

// The theme builder's way: CR LF lines, backslashes, names whose case differs from the files'.
TEST_F(BmconvProcess, PacksAndUnpacksAThemeCommandFile) {
    writePicture("Avkon/000.bmp", pictureOf({"rgbm", "cmwk"}));
    writePicture("Avkon/001.bmp", pictureOf({"wkkw", "kwwk"}));
    writePicture("Avkon/002.bmp", pictureOf({"rgbo", "cmwk"}));
    fs::create_directories(work() / "SIS");
    // The output name comes first, then one line per picture with its option glued to the name;
    // AVKON\001.BMP must find the file written as Avkon/001.bmp.
    writeText("com.txt", "SIS\\Avkon.mbm\r\n/c8Avkon\\000.bmp\r\n/1AVKON\\001.BMP\r\n/c12avkon\\002.bmp\r\n");
    BmconvRun result = run({"com.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_TRUE(fs::exists(work() / "SIS" / "Avkon.mbm"));

    fs::create_directories(work() / "Out");
    // The lower-case sis\avkon.mbm must find SIS/Avkon.mbm; outputs follow table order.
    writeText("com.txt", "/u sis\\avkon.mbm\r\nOut\\000.bmp\r\nOut\\001.bmp\r\nOut\\002.bmp\r\n");
    result = run({"com.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(pictureAt("Out/000.bmp"), pictureOf({"rgbm", "cmwk"}));  // colours of the palette stay
    EXPECT_EQ(pictureAt("Out/001.bmp"), pictureOf({"wkkw", "kwwk"}));
    platform::Bitmap twelveBit = pictureOf({"rgbo", "cmwk"});
    twelveBit.setPixel(3, 0, {0xFF, 0x88, 0x00});  // orange 0x80 keeps its top four bits
    EXPECT_EQ(pictureAt("Out/002.bmp"), twelveBit);
}

TEST_F(BmconvProcess, TakesTheWordsFromTheCommandLineToo) {
    writePicture("a.bmp", pictureOf({"rg"}));
    // The same words a command-file line would hold, given as separate arguments.
    BmconvRun result = run({"/n", "x.mbm", "/c24a.bmp"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    result = run({"/v", "x.mbm"});
    EXPECT_EQ(result.exitCode, 0);
    // 52 bytes is the 40-byte header plus 12 bytes of data for two 24-bit pixels, the same sizes
    // as the first record in the reader tests.
    EXPECT_EQ(result.out, "x.mbm: 1 bitmaps\n0: 2x1 pixels, 0x0 twips, 24 bpp Colour, uncompressed, 52 bytes (100% of 52)\n");
}

TEST_F(BmconvProcess, FewerNamesThanBitmapsWritesOnlyThose) {
    writePicture("a.bmp", pictureOf({"rg"}));
    // Two pictures on one line, separated by a blank, make a two-bitmap file.
    writeText("com.txt", "x.mbm\r\n/c24a.bmp /1a.bmp\r\n");
    ASSERT_EQ(run({"com.txt"}).exitCode, 0);
    // Naming fewer outputs than there are bitmaps is not an error, and only the first bitmap is
    // written; more names than bitmaps fails with exit 7 in the error table.
    writeText("com.txt", "/u x.mbm\r\none.bmp\r\n");
    const BmconvRun result = run({"com.txt"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(pictureAt("one.bmp"), pictureOf({"rg"}));
}

// Whole-file pictures of one colour at one bit are the most a file of separate bitmaps unpacks into.
TEST_F(BmconvProcess, TheDensestFileUnpacksWhole) {
    // Two 1024 x 1024 one-bit white pictures, and both must come back whole.
    const platform::Bitmap white(1024, 1024, platform::kWhite);
    writePicture("white.bmp", white);
    ASSERT_EQ(run({"x.mbm", "/1white.bmp", "/1white.bmp"}).exitCode, 0);
    const BmconvRun result = run({"/u", "x.mbm", "a.bmp", "b.bmp"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(pictureAt("a.bmp"), white);
    EXPECT_EQ(pictureAt("b.bmp"), white);
}

// The theme's 508 entries all pointing at one run-length bitmap: nothing is written.
TEST_F(BmconvProcess, ATableThatSharesOneBitmapWritesNothing) {
    writePicture("white.bmp", platform::Bitmap(64, 64, platform::kWhite));
    ASSERT_EQ(run({"one.mbm", "/1white.bmp"}).exitCode, 0);
    // The one-bitmap file ends in an 8-byte trailer: the count word, then the single offset 20.
    std::string file = textOfFile(work() / "one.mbm");
    constexpr std::uint32_t kEntries = 508;
    const std::size_t table = file.size() - 8;
    for (int i = 0; i < 4; ++i) file[table + static_cast<std::size_t>(i)] = static_cast<char>(kEntries >> (8 * i));
    // Appends 507 more offsets of 20; the explicit length 4 keeps the zero bytes that a plain
    // literal would stop at.
    for (std::uint32_t i = 1; i < kEntries; ++i) file += std::string("\x14\0\0\0", 4);
    writeText("shared.mbm", file);
    std::vector<std::string> arguments{"/u", "shared.mbm"};
    for (std::uint32_t i = 0; i < kEntries; ++i) arguments.push_back(std::to_string(i) + ".bmp");

    const BmconvRun result = run(arguments);

    // The table check refuses the file before any output: it reports the first sharing pair, 0 and
    // 1, and 0.bmp is not created.
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_EQ(result.err, "bmconv: shared.mbm: the bitmap table lets bitmaps 0 and 1 share bytes (offsets 20 and 20)\n");
    EXPECT_FALSE(fs::exists(work() / "0.bmp"));
}

// The temporary file beside each output must not make a name the file system takes too long.
struct LongNameCase {
    std::string name;
    std::size_t bytes;
};

class BmconvLongNames : public BmconvProcess, public ::testing::WithParamInterface<LongNameCase> {};

TEST_P(BmconvLongNames, PackAndUnpackUnderThem) {
    const std::string packed = test_support::cyrillicName(GetParam().bytes, ".mbm");
    const std::string unpacked = test_support::cyrillicName(GetParam().bytes, ".bmp");
    writePicture("good.bmp", pictureOf({"rg"}));
    const BmconvRun pack = run({packed, "/c24good.bmp"});
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
    const BmconvRun unpack = run({"/u", packed, unpacked});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.err;
    EXPECT_EQ(textOfFile(work() / unpacked), textOfFile(work() / "good.bmp"));
    // The sorted listing must hold exactly the input and the two outputs, with no temporary file
    // left beside an output.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // min and max put the two names in the same order as the sorted listing.
    EXPECT_EQ(names, (std::vector<std::string>{"good.bmp", std::min(packed, unpacked), std::max(packed, unpacked)}));
}

INSTANTIATE_TEST_SUITE_P(Table, BmconvLongNames,
                         ::testing::Values(LongNameCase{"246 bytes", 246}, LongNameCase{"255 bytes", 255}),
                         test_support::RowName());

// mustNotExist names a target the failure must leave unwritten; when empty, that check is skipped.
struct ErrorCase {
    std::string name;
    std::string commandFile;  // written as com.txt; empty: com.txt is missing
    int exitCode;
    std::string message;
    std::string mustNotExist;
};

class BmconvErrors : public BmconvProcess, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(BmconvErrors, NameTheFileAndLeaveNoTarget) {
    writePicture("good.bmp", pictureOf({"rg"}));
    // The explicit length 20 keeps the zero bytes, giving broken.bmp a header cut short; short.mbm
    // is far shorter than a 20-byte header.
    writeText("broken.bmp", std::string("BM\0\0\0\0\0\0\0\0\0\0\0\0\x28\0\0\0\x01\0", 20));
    writeText("short.mbm", "7\x00\x00\x10");
    // A valid one-bitmap one.mbm for the /u cases.
    ASSERT_EQ(run({"one.mbm", "/c24good.bmp"}).exitCode, 0);
    if (!GetParam().commandFile.empty()) writeText("com.txt", GetParam().commandFile);
    const BmconvRun result = run({"com.txt"});
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
    // The whole of stderr must be this single line, prefixed "bmconv: ".
    EXPECT_EQ(result.err, "bmconv: " + GetParam().message + "\n");
    if (!GetParam().mustNotExist.empty()) {
        EXPECT_FALSE(fs::exists(work() / GetParam().mustNotExist));
    }
    // No file containing .tmp may remain after a failure.
    for (const auto& entry : fs::directory_iterator(work())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

// Exit codes pinned here: 2 for /u glued to its file, 3 for a missing input, 4 for damaged input,
// 5 for an output that cannot be written, 6 for an unreadable or empty command file, 7 for more
// names than bitmaps, and 12 for a bad option such as the upper-case /C24. x.mbm must not appear
// even when good.bmp, listed before the missing picture, reads fine.
INSTANTIATE_TEST_SUITE_P(
    Table, BmconvErrors,
    ::testing::Values(
        ErrorCase{"a missing picture", "x.mbm\r\n/c24good.bmp /c24gone.bmp\r\n", 3, "gone.bmp: no such file", "x.mbm"},
        ErrorCase{"a damaged picture", "x.mbm\r\n/c8broken.bmp\r\n", 4, "broken.bmp: header cut short", "x.mbm"},
        ErrorCase{"a bad depth option", "x.mbm\r\n/c24good.bmp\r\n/C24good.bmp\r\n", 12,
                  "com.txt: line 3: bad depth option in \"/C24good.bmp\": no depth", "x.mbm"},
        ErrorCase{"u glued to its file", "/ushort.mbm\r\nout.bmp\r\n", 2,
                  "com.txt: line 1: write /u apart from the file name, with a blank after it", "out.bmp"},
        ErrorCase{"a missing command file", "", 6, "com.txt: cannot be read: No such file or directory", ""},
        ErrorCase{"an empty command file", "\r\n", 6, "com.txt: holds no command", ""},
        ErrorCase{"a damaged multi-bitmap file", "/u short.mbm\r\nout.bmp\r\n", 4,
                  "short.mbm: too short for a multi-bitmap file", "out.bmp"},
        ErrorCase{"a missing multi-bitmap file", "/u gone.mbm\r\nout.bmp\r\n", 3, "gone.mbm: no such file", "out.bmp"},
        ErrorCase{"more names than bitmaps", "/u one.mbm\r\na.bmp\r\nb.bmp\r\n", 7,
                  "one.mbm holds 1 bitmaps but 2 files are named", "b.bmp"},
        ErrorCase{"an output folder that does not exist", "/u one.mbm\r\nnowhere\\a.bmp\r\n", 5,
                  "nowhere\\a.bmp: cannot be written: No such file or directory", ""}),
    test_support::RowName());

}  // namespace
