// The temporary copy of a list item, and the editing steps on it that must stay inside the folder.

#include "pakvue/core/file_list_copies.h"
#include "support/core/file_content.h"
#include "support/core/row_name.h"
#include "support/core/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace pakvue {
namespace {

namespace fs = std::filesystem;

// An empty copyName means temporaryCopyOf must give no path for the text.
struct CopyCase {
    std::string name;
    std::string itemText;
    std::optional<std::string> copyName;
    friend void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.itemText; }
};

class TemporaryCopyOfTest : public testing::TestWithParam<CopyCase> {};

TEST_P(TemporaryCopyOfTest, isTheBareNameInsideTheFolderOrNothing) {
    // /t/TEMP is never created, so each row's result comes from the texts alone.
    const auto copy = temporaryCopyOf("/t/TEMP", GetParam().itemText);
    ASSERT_EQ(copy.has_value(), GetParam().copyName.has_value());
    if (copy) {
        EXPECT_EQ(*copy, fs::path("/t/TEMP") / *GetParam().copyName);
    }
}

// Unlike extractTargetOf, which keeps c:readme.txt whole, the bare name here also starts after a
// colon. A bare name of . or .., or one holding a slash, gives no copy.
INSTANTIATE_TEST_SUITE_P(
    Items, TemporaryCopyOfTest,
    testing::Values(CopyCase{"an_install_path_gives_its_last_component", "!:\\system\\apps\\a.app", "a.app"},
                    CopyCase{"a_colon_ends_the_folder_part_too", "c:readme.txt", "readme.txt"},
                    CopyCase{"a_bare_name_is_its_own_copy", "readme.txt", "readme.txt"},
                    CopyCase{"a_text_ending_in_a_backslash_has_no_copy", "!:\\system\\", std::nullopt},
                    CopyCase{"a_bare_name_of_two_dots_has_no_copy", "!:\\system\\..", std::nullopt},
                    CopyCase{"a_bare_name_of_one_dot_has_no_copy", "c:.", std::nullopt},
                    CopyCase{"a_slash_in_the_bare_name_has_no_copy", "!:\\x/../../etc/passwd", std::nullopt}),
    test_support::RowName());

class FileListCopiesTest : public testing::Test {
protected:
    void SetUp() override {
        root = folder_.root();
        ::setenv("WINDIR", (root / "windows").c_str(), 1);
        temp = root / "TEMP";
        // TEMP/sub exists so that a rename to sub/old.txt would have somewhere to land if it were
        // allowed.
        fs::create_directories(temp / "sub");
    }

    // Unlike write in the extract tests, this one makes no parent folders.
    static void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    static std::string read(const fs::path& file) { return test_support::contentOf(file); }

    test_support::TemporaryFolder folder_;
    fs::path root, temp;
};

TEST_F(FileListCopiesTest, renameNeverLeavesTheFolderNorReplacesAFile) {
    write(temp / "old.txt", "old");
    write(temp / "other.txt", "other");
    // Here and in the next line the new bare name holds a slash, even in the case where it stays
    // inside TEMP. The third rename would replace other.txt. All three are refused, and both files
    // keep their text.
    EXPECT_FALSE(renameTemporaryCopy(temp, "!:\\old.txt", "!:\\x/../../escaped.txt"));
    EXPECT_FALSE(renameTemporaryCopy(temp, "!:\\old.txt", "!:\\sub/old.txt"));
    EXPECT_FALSE(renameTemporaryCopy(temp, "!:\\old.txt", "!:\\other.txt"));
    EXPECT_FALSE(fs::exists(root / "escaped.txt"));
    EXPECT_FALSE(fs::exists(temp / "sub/old.txt"));
    EXPECT_EQ(read(temp / "old.txt"), "old");
    EXPECT_EQ(read(temp / "other.txt"), "other");
}

TEST_F(FileListCopiesTest, renameMovesTheCopyOnlyWhenTheBareNameChanges) {
    write(temp / "a.txt", "a");
    // The bare name a.txt is unchanged though the folders differ, so nothing moves; a change of
    // letter case alone does move the copy.
    EXPECT_TRUE(renameTemporaryCopy(temp, "!:\\sys\\a.txt", "c:\\other\\a.txt"));
    EXPECT_TRUE(fs::exists(temp / "a.txt"));
    EXPECT_TRUE(renameTemporaryCopy(temp, "!:\\sys\\a.txt", "!:\\sys\\A.TXT"));
    EXPECT_EQ(read(temp / "A.TXT"), "a");
    EXPECT_FALSE(fs::exists(temp / "a.txt"));
}

TEST_F(FileListCopiesTest, addCopiesUnderTheGivenNameInsideTheFolder) {
    // The file's own name holds a backslash, and listTextOfLocalFile gives that name unchanged as
    // the list text.
    write(root / "odd\\name.txt", "picked");
    EXPECT_EQ(listTextOfLocalFile(root / "odd\\name.txt"), "odd\\name.txt");
    EXPECT_TRUE(copyIntoTemporaryFolder(root / "odd\\name.txt", temp, "name.txt"));
    EXPECT_EQ(read(temp / "name.txt"), "picked");
    // A target name of .., a missing source and a missing TEMP folder each make the copy return
    // false.
    EXPECT_FALSE(copyIntoTemporaryFolder(root / "odd\\name.txt", temp, ".."));
    EXPECT_FALSE(copyIntoTemporaryFolder(root / "missing.txt", temp, "missing.txt"));
    EXPECT_FALSE(copyIntoTemporaryFolder(root / "odd\\name.txt", root / "no TEMP yet", "name.txt"));
}

}  // namespace
}  // namespace pakvue
