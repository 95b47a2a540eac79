// Extracting every item's temporary copy below a chosen folder, and never outside it.

#include "pakvue/core/extract_to_folder.h"
#include "platform/core/paths.h"
#include "support/core/file_content.h"
#include "support/core/row_name.h"
#include "support/core/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace pakvue {
namespace {

namespace fs = std::filesystem;

using Outcomes = std::vector<ExtractResult>;
// Short names for the outcomes, so a row can list bare outcomes. An ExtractResult is built from an
// outcome alone or, for CopyFailed, with the error text as well.
constexpr auto Copied = ExtractOutcome::Copied;
constexpr auto LeavesFolder = ExtractOutcome::LeavesFolder;
constexpr auto CopyFailed = ExtractOutcome::CopyFailed;
constexpr auto FolderNotCreated = ExtractOutcome::FolderNotCreated;

// Creates missing parent folders first, so a test can place a file at any depth; binary mode
// stores the text byte for byte.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string read(const fs::path& file) { return test_support::contentOf(file); }

// Every path below `folder`, relative to it, links not followed.
std::vector<std::string> entriesBelow(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        found.push_back(fs::relative(entry.path(), folder).string());
    }
    // Sorting makes the result independent of the order in which the directory iterator yields
    // entries.
    std::sort(found.begin(), found.end());
    return found;
}

// A root holding the temporary folder, the chosen folder and a folder outside it with one file.
class ExtractToFolderTest : public testing::Test {
protected:
    // The root entries set up here (windows only by name, through WINDIR) are the only ones
    // expectOutsideUntouched accepts. outside/victim is the file a traversal must not reach.
    void SetUp() override {
        root = folder_.root();
        temp = root / "TEMP";
        chosen = root / "chosen";
        outside = root / "outside";
        ::setenv("WINDIR", (root / "windows").c_str(), 1);
        fs::create_directories(temp);
        fs::create_directories(chosen);
        write(outside / "victim", "untouched");
    }

    // Each item with the copy an open without collisions gives it: its bare name.
    Outcomes extract(const std::vector<std::string>& texts) {
        std::vector<ExtractItem> items;
        for (const std::string& text : texts) items.push_back({text, platform::bareName(text)});
        return extractToFolder(items, temp, chosen);
    }

    // Any entry in root besides TEMP, chosen, outside and windows fails the check, such as a file
    // that a .. climb wrote into root. Any change under outside fails it too.
    void expectOutsideUntouched() const {
        EXPECT_EQ(entriesBelow(outside), std::vector<std::string>{"victim"});
        EXPECT_EQ(read(outside / "victim"), "untouched");
        for (const auto& entry : fs::directory_iterator(root)) {
            const auto name = entry.path().filename().string();
            EXPECT_TRUE(name == "TEMP" || name == "chosen" || name == "outside" || name == "windows") << name;
        }
    }

    test_support::TemporaryFolder folder_;
    fs::path root, temp, chosen, outside;
};

TEST_F(ExtractToFolderTest, rebuildsNestedInstallPathsBelowTheFolder) {
    write(temp / "Name.app", "app");
    write(temp / "Name.rsc", "rsc");
    EXPECT_EQ(extract({"!:\\system\\apps\\Name\\Name.app", "c:\\system\\apps\\Name\\Name.rsc"}),
              (Outcomes{Copied, Copied}));
    EXPECT_EQ(read(chosen / "system/apps/Name/Name.app"), "app");
    EXPECT_EQ(read(chosen / "system/apps/Name/Name.rsc"), "rsc");
}

TEST_F(ExtractToFolderTest, putsAnItemWithoutABackslashIntoTheFolderItself) {
    write(temp / "readme.txt", "text");
    EXPECT_EQ(extract({"readme.txt"}), Outcomes{Copied});
    EXPECT_EQ(entriesBelow(chosen), std::vector<std::string>{"readme.txt"});
    EXPECT_EQ(read(chosen / "readme.txt"), "text");
}

TEST_F(ExtractToFolderTest, copiesEachItemFromItsOwnCopy) {
    write(temp / "icon.mbm", "first");
    write(temp / "icon~2.mbm", "second");
    // Both items have the bare name icon.mbm, so each must be read from the copy its ExtractItem
    // names, not from a name derived from its text.
    const std::vector<ExtractItem> items = {{"!:\\system\\a\\icon.mbm", "icon.mbm"},
                                            {"!:\\system\\b\\icon.mbm", "icon~2.mbm"}};
    EXPECT_EQ(extractToFolder(items, temp, chosen), (Outcomes{Copied, Copied}));
    EXPECT_EQ(read(chosen / "system/a/icon.mbm"), "first");
    EXPECT_EQ(read(chosen / "system/b/icon.mbm"), "second");
}

TEST_F(ExtractToFolderTest, replacesAnExistingFileWithoutAsking) {
    write(temp / "x.txt", "new");
    // The old file is longer than the new text, so reading exactly new shows the file was replaced
    // whole, with no leftover tail.
    write(chosen / "sys/x.txt", "old and longer");
    EXPECT_EQ(extract({"!:\\sys\\x.txt"}), Outcomes{Copied});
    EXPECT_EQ(read(chosen / "sys/x.txt"), "new");
}

// The copy is looked up as data.bin though it is stored as Data.BIN, and the existing System
// folder is reused rather than a second system folder being made beside it.
TEST_F(ExtractToFolderTest, findsFoldersAndCopiesWhenOnlyTheLetterCaseDiffers) {
    write(temp / "Data.BIN", "bytes");
    fs::create_directories(chosen / "System");
    EXPECT_EQ(extract({"!:\\system\\data.bin"}), Outcomes{Copied});
    EXPECT_EQ(entriesBelow(chosen), (std::vector<std::string>{"System", "System/data.bin"}));
}

TEST_F(ExtractToFolderTest, writesACutPathFromTheItemsOwnCopy) {
    const std::string longName(260, 'L');
    const std::string item = "!:\\d\\" + longName;
    write(temp / "own copy", "own");
    write(temp / longName.substr(0, 253), "another file's");
    EXPECT_EQ(extractToFolder(std::vector<ExtractItem>{{item, "own copy"}}, temp, chosen), Outcomes{Copied});
    EXPECT_EQ(read(chosen / "d" / longName.substr(0, 253)), "own");
}

TEST_F(ExtractToFolderTest, skipsFailedItemsAndGoesOnWithTheNext) {
    write(temp / "ok.txt", "ok");
    write(chosen / "blocker", "a file where a folder should be");
    // The missing copy gives CopyFailed with the system's error text, and the file blocker stops
    // its folder from being made. The third item is still copied, so one failure does not end the
    // run.
    EXPECT_EQ(extract({"!:\\missing.txt", "!:\\blocker\\ok.txt", "!:\\sub\\ok.txt"}),
              (Outcomes{{CopyFailed, "No such file or directory"}, FolderNotCreated, Copied}));
    EXPECT_EQ(read(chosen / "sub/ok.txt"), "ok");
}

// The message pairs items and outcomes by position and leaves out Copied rows. Only CopyFailed
// adds its error text, after a colon. Lines are joined with no trailing newline, and the message
// is empty when nothing was skipped. The outcomes are given directly, so no file is touched.
TEST_F(ExtractToFolderTest, namesEverySkippedFileAndWhyInOneMessage) {
    const std::vector<ExtractItem> items = {
        {"!:\\..\\x", "x"}, {"!:\\ok.txt", "ok.txt"}, {"!:\\blocker\\y", "y"}, {"!:\\gone.txt", "gone.txt"}};
    const Outcomes outcomes = {LeavesFolder, Copied, FolderNotCreated, {CopyFailed, "No space left on device"}};
    EXPECT_EQ(skippedFilesMessage(items, outcomes),
              "These files were not extracted:\n"
              "!:\\..\\x: its install path leads outside the chosen folder\n"
              "!:\\blocker\\y: its folder cannot be created\n"
              "!:\\gone.txt: its temporary copy cannot be copied there: No space left on device");
    EXPECT_EQ(skippedFilesMessage(std::vector<ExtractItem>(items.begin() + 1, items.begin() + 2), Outcomes{Copied}), "");
}

TEST_F(ExtractToFolderTest, doesNothingWhenTheChosenFolderIsMissing) {
    write(temp / "x", "x");
    // A missing chosen folder gives no outcomes at all, not one failure per item, and the folder
    // is not created.
    EXPECT_TRUE(extractToFolder(std::vector<ExtractItem>{{"x", "x"}}, temp, root / "nowhere").empty());
    EXPECT_FALSE(fs::exists(root / "nowhere"));
}

struct TraversalCase {
    std::string name;
    std::string itemText;
    friend void PrintTo(const TraversalCase& c, std::ostream* out) { *out << c.itemText; }
};

class ExtractTraversalTest : public ExtractToFolderTest, public testing::WithParamInterface<TraversalCase> {};

TEST_P(ExtractTraversalTest, skipsTheItemAndWritesNothingOutside) {
    // Copies exist under each text's bare name, so a refusal can only come from the path check,
    // not from a missing copy. after.txt shows the run goes on past the refused item.
    write(temp / "x", "payload");
    write(temp / "passwd", "payload");
    write(temp / "victim", "payload");
    write(temp / "after.txt", "after");
    EXPECT_EQ(extract({GetParam().itemText, "after.txt"}), (Outcomes{LeavesFolder, Copied}));
    expectOutsideUntouched();
    EXPECT_EQ(entriesBelow(chosen), std::vector<std::string>{"after.txt"});
}

// Besides .. climbs, the texts cover a relative part that starts with a backslash (the text
// c:\\outside\victim) and a text with no backslash at all, which has no drive part to drop.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExtractTraversalTest,
    testing::Values(TraversalCase{"dot_dots_after_the_drive", "!:\\..\\..\\x"},
                    TraversalCase{"dot_dots_climbing_out_of_a_folder", "c:\\a\\..\\..\\x"},
                    TraversalCase{"dot_dots_reaching_a_sibling_folder", "c:\\..\\outside\\victim"},
                    TraversalCase{"a_relative_part_starting_with_a_backslash", "c:\\\\outside\\victim"},
                    TraversalCase{"a_slash_inside_a_component", "!:\\a/../../outside/victim"},
                    TraversalCase{"an_absolute_slash_path_as_the_whole_item", "/tmp/passwd"}),
    test_support::RowName());

TEST_F(ExtractToFolderTest, refusesAFolderLinkThatLeadsOutside) {
    write(temp / "x", "payload");
    // Evil links to outside. The lowercase evil is refused too, since folders are matched
    // regardless of letter case, and deeper would need a folder made through the link.
    fs::create_directory_symlink(outside, chosen / "Evil");
    EXPECT_EQ(extract({"!:\\Evil\\x", "!:\\evil\\x", "!:\\Evil\\deeper\\x"}),
              (Outcomes{LeavesFolder, LeavesFolder, LeavesFolder}));
    expectOutsideUntouched();
}

TEST_F(ExtractToFolderTest, refusesAFileLinkThatLeadsOutsideOrNowhere) {
    write(temp / "victim", "payload");
    write(temp / "fresh", "payload");
    // victim links to an existing file outside, and fresh to one that does not exist yet. Writing
    // through either would replace or create a file outside, so both are refused.
    fs::create_symlink(outside / "victim", chosen / "victim");
    fs::create_symlink(outside / "fresh", chosen / "fresh");
    EXPECT_EQ(extract({"victim", "fresh"}), (Outcomes{LeavesFolder, LeavesFolder}));
    expectOutsideUntouched();
}

TEST_F(ExtractToFolderTest, followsALinkThatStaysInside) {
    write(temp / "x", "payload");
    fs::create_directories(chosen / "real");
    // A link whose target stays below chosen is followed, and the file lands in the real folder.
    fs::create_directory_symlink(chosen / "real", chosen / "alias");
    EXPECT_EQ(extract({"!:\\alias\\x"}), Outcomes{Copied});
    EXPECT_EQ(read(chosen / "real/x"), "payload");
}

}  // namespace
}  // namespace pakvue
