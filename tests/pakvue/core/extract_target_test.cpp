// Where an item lands below the chosen folder, judged from its text alone.

#include "pakvue/core/extract_target.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pakvue {
namespace {

// One table row; an empty expected means extractTargetOf must refuse the text. PrintTo is the hook
// gtest uses to print a parameter, so a failing row shows only its item text.
struct TargetCase {
    std::string name;
    std::string itemText;
    std::optional<ExtractTarget> expected;
    friend void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.itemText; }
};

// Builds the expected target with its folders outermost first and the file name last.
ExtractTarget target(std::vector<std::string> folders, std::string fileName) {
    return ExtractTarget{std::move(folders), std::move(fileName)};
}

class ExtractTargetTest : public testing::TestWithParam<TargetCase> {};

TEST_P(ExtractTargetTest, placesTheItemOrRefusesIt) {
    const auto& c = GetParam();
    const auto planned = extractTargetOf(c.itemText);
    // A mismatch stops the test here, before c.expected-> could read an empty optional; when both
    // are empty, the refusal is all there is to check.
    ASSERT_EQ(planned.has_value(), c.expected.has_value());
    if (planned) {
        EXPECT_EQ(planned->folders, c.expected->folders);
        EXPECT_EQ(planned->fileName, c.expected->fileName);
    }
}

// Everything up to and including the first backslash is dropped, whatever it holds. A doubled
// backslash later in the text counts as one separator. A doubled backslash right after the drive,
// as in the text c:\\etc\passwd, makes the rest start with a backslash, so that text is refused.
INSTANTIATE_TEST_SUITE_P(
    Items, ExtractTargetTest,
    testing::Values(
        TargetCase{"a_nested_install_path_keeps_its_folders_without_the_drive",
                   "!:\\system\\apps\\Name\\Name.app", target({"system", "apps", "Name"}, "Name.app")},
        TargetCase{"any_drive_part_is_dropped", "whatever\\x.txt", target({}, "x.txt")},
        TargetCase{"an_item_without_a_backslash_lands_in_the_folder_itself", "readme.txt",
                   target({}, "readme.txt")},
        TargetCase{"a_colon_without_a_backslash_stays_in_the_name", "c:readme.txt",
                   target({}, "c:readme.txt")},
        TargetCase{"a_colon_after_the_last_backslash_stays_in_the_name", "!:\\sys\\a:b.txt",
                   target({"sys"}, "a:b.txt")},
        TargetCase{"doubled_backslashes_stand_for_one", "!:\\a\\\\b\\x", target({"a", "b"}, "x")},
        TargetCase{"a_component_of_three_dots_is_an_ordinary_name", "!:\\...\\x", target({"..."}, "x")},
        TargetCase{"dot_dot_components_after_the_drive_are_refused", "!:\\..\\..\\x", std::nullopt},
        TargetCase{"dot_dot_that_would_climb_back_out_of_a_folder_is_refused", "c:\\a\\..\\..\\x", std::nullopt},
        TargetCase{"dot_dot_as_the_file_name_is_refused", "c:\\a\\..", std::nullopt},
        TargetCase{"a_dot_component_is_refused", "!:\\a\\.\\x", std::nullopt},
        TargetCase{"a_relative_part_starting_with_a_backslash_is_absolute_and_refused", "c:\\\\etc\\passwd",
                   std::nullopt},
        TargetCase{"a_slash_inside_a_component_is_refused", "!:\\system/../../x", std::nullopt},
        TargetCase{"a_slash_inside_the_file_name_is_refused", "!:\\sys\\..\\/etc/passwd", std::nullopt},
        TargetCase{"a_slash_path_without_backslashes_is_refused", "/etc/passwd", std::nullopt},
        TargetCase{"a_text_ending_in_a_backslash_names_no_file", "!:\\system\\", std::nullopt}),
    test_support::RowName());

TEST(RelativePart, isCutTo255Characters) {
    const std::string longName(300, 'n');
    EXPECT_EQ(relativePart("!:\\d\\" + longName), "d\\" + longName.substr(0, 253));
}

// Each appended pair of bytes is one character, so 255 characters are 510 bytes and the cut never
// splits a character.
TEST(RelativePart, countsCharactersNotBytes) {
    std::string cyrillic;
    for (int i = 0; i < 300; ++i) {
        cyrillic += "\xD0\xB6";  // one letter, two bytes
    }
    EXPECT_EQ(relativePart("!:\\" + cyrillic), cyrillic.substr(0, 2 * 255));
}

TEST(RelativePart, ofAShortTextIsWholeAfterTheFirstBackslash) {
    EXPECT_EQ(relativePart("!:\\system\\x"), "system\\x");
    EXPECT_EQ(relativePart("\\x"), "x");
    EXPECT_EQ(relativePart("x"), "x");
    // With no backslash nothing is dropped, yet the 256-character text is still cut to 255.
    EXPECT_EQ(relativePart(std::string(255, 'a') + "b"), std::string(255, 'a'));
}

TEST(ExtractTargetOfACutPath, namesTheCutFile) {
    const std::string item = "!:\\system\\" + std::string(250, 'f') + ".txt";
    const auto planned = extractTargetOf(item);
    ASSERT_TRUE(planned);
    EXPECT_EQ(planned->folders, std::vector<std::string>{"system"});
    EXPECT_EQ(planned->fileName, std::string(248, 'f'));
}

}  // namespace
}  // namespace pakvue
