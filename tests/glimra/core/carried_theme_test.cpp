// The default theme as the program carries it: the Avkon command file, the depths and sizes of the
// carried multi-bitmap files and the single pictures.

#include "glimra/core/work_folder_names.h"
#include "platform/bitmap/bmp.h"
#include "work_folder_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace glimra_test;

// Splits only at CR LF pairs, so a lone LF stays inside its line, and anything after the last CR
// LF is dropped; the check catches that dropped tail. For example, "a\r\nb\r\n" gives {"a", "b"}
// and ends with start 6, the text's size.
std::vector<std::string> crLfSplit(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line ends with CR LF too";
    return lines;
}

// The option of each Avkon line, by index k: "/c8Avkon\000.bmp" gives "c8" for 0.
std::vector<std::string> avkonCommandOptions() {
    const auto lines = crLfSplit(resourceText("PKG", "AVCOM"));
    std::vector<std::string> options;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The option lies between the leading '/' and the picture's name. In "/c8Avkon\\000.bmp"
        // the name starts at 3, so substr(1, 2) gives "c8"; in "/1Avkon\\001.bmp" it starts at 2
        // and gives "1".
        const std::size_t name = line.find("Avkon\\");
        // Each line must name the picture of its own index, so the k-th option belongs to picture
        // k, with no gap or reordering.
        EXPECT_EQ(line.substr(name), glimra::indexedBitmapName("Avkon", static_cast<int>(i - 1)));
        options.push_back(line.substr(1, name - 1));
    }
    return options;
}

// If the file does not decode, the failure is recorded and an empty bitmap is returned, so the
// size checks fail instead of reading a missing picture.
platform::Bitmap carriedPicture(std::string_view name) {
    const std::string bytes = resourceText("PKG", name);
    auto picture = platform::decodeBmp({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_TRUE(picture.ok()) << name;
    return picture ? picture->bitmap : platform::Bitmap();
}

// 508 picture lines plus the target line make 509, and 240 + 255 + 13 = 508, so each picture line
// carries one of the three options.
TEST(CarriedTheme, AvkonCommandFileHasItsLinesAndSize) {
    const std::string text = resourceText("PKG", "AVCOM");
    EXPECT_EQ(text.size(), 8917u);
    const auto lines = crLfSplit(text);
    ASSERT_EQ(lines.size(), 509u);
    EXPECT_EQ(lines[0], "SIS\\Avkon.mbm");
    EXPECT_EQ(lines[1], "/c8Avkon\\000.bmp");
    EXPECT_EQ(lines[2], "/1Avkon\\001.bmp");
    std::map<std::string, int> counts;
    for (const auto& option : avkonCommandOptions()) ++counts[option];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"c8", 240}, {"1", 255}, {"c12", 13}}));
}

TEST(CarriedTheme, AvkonCommandFileFollowsTheExceptions) {
    const auto options = avkonCommandOptions();
    ASSERT_EQ(options.size(), 508u);
    // These 13 indices match the count of "c12" in the previous test, so together they pin down
    // every twelve-bit line. The remaining loops spot-check single indices for "1" and "c8".
    const std::set<int> twelveBit{136, 138, 186, 194, 202, 235, 236, 266, 268, 368, 369, 370, 445};
    for (int k : twelveBit) EXPECT_EQ(options[static_cast<std::size_t>(k)], "c12") << k;
    for (int k : {82, 84, 220, 222, 230, 232, 238, 246, 372, 398, 406, 420, 430, 432, 438, 442, 446, 504})
        EXPECT_EQ(options[static_cast<std::size_t>(k)], "1") << k;
    for (int k : {219, 229, 233, 239, 247, 259, 263, 371, 431, 439, 443, 447, 455, 461, 481})
        EXPECT_EQ(options[static_cast<std::size_t>(k)], "c8") << k;
    for (int k : {0, 80, 86, 218, 224, 234, 248, 400, 506}) EXPECT_EQ(options[static_cast<std::size_t>(k)], "c8") << k;
    for (int k : {1, 217, 231, 249, 261, 433, 457, 483, 507}) EXPECT_EQ(options[static_cast<std::size_t>(k)], "1") << k;
}

// The carried multi-bitmap file records its own option per picture, and this test compares it with
// the command file index by index. Four of the five differences are pictures the command file
// marks "c12" (see the twelve-bit set) but the file holds as "c8". Index 406 is "1" in the command
// file but "c8" in the file.
TEST(CarriedTheme, DefaultAvkonDiffersFromItsCommandFileInFivePlaces) {
    const auto records = mbmRecords(resourceText("PKG", "AVKON"));
    const auto options = avkonCommandOptions();
    ASSERT_EQ(records.size(), 508u);
    std::map<int, std::pair<std::string, std::string>> differences;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (records[k].option != options[k]) differences[static_cast<int>(k)] = {records[k].option, options[k]};
    }
    using Difference = std::pair<std::string, std::string>;
    EXPECT_EQ(differences, (std::map<int, Difference>{{186, {"c8", "c12"}},
                                                       {194, {"c8", "c12"}},
                                                       {266, {"c8", "c12"}},
                                                       {268, {"c8", "c12"}},
                                                       {406, {"c8", "1"}}}));
}

TEST(CarriedTheme, PicturesHaveTheirSizes) {
    struct Expected {
        std::string_view name;
        int width;
        int height;
    };
    // Each carried single picture decodes to its fixed size; SPLT and NIMG are 176 wide like the
    // desktop pictures.
    for (auto [name, width, height] : {Expected{"SPLT", 176, 12}, Expected{"NIMG", 176, 68}, Expected{"ABOUT", 143, 101}}) {
        const platform::Bitmap picture = carriedPicture(name);
        EXPECT_EQ(picture.width(), width) << name;
        EXPECT_EQ(picture.height(), height) << name;
    }
}

}  // namespace
