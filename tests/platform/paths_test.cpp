/*
 * Tests the platform path helpers: case-insensitive lookup of an existing path on disk
 * (findIgnoringCase), resolution that keeps the asked spelling where nothing matches
 * (resolveIgnoringCase and its batch form), splitting of backslash-separated Windows names
 * (bareName, localPath), and the program and Windows folder locations derived from the
 * environment. Each lookup test builds its own files in a TemporaryFolder, so expected paths are
 * spelled relative to that folder's root. Table-driven suites pair a row struct with TEST_P and
 * INSTANTIATE_TEST_SUITE_P, and RowName turns each row's name field into the test name. The tests
 * that change the current folder, the program folder or HOME put the old value back.
 */
#include "platform/core/paths.h"
#include "support/core/row_name.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <string>
#include <vector>

using test_support::RowName;

namespace {

namespace fs = std::filesystem;
using platform::findIgnoringCase;
using platform::resolveIgnoringCase;

// One lookup case: the files to create, the path asked for relative to the folder's root, and the
// spelling expected back.
struct LookupRow {
    std::string name;
    std::vector<std::string> existing;  // files made first, relative to the test folder
    std::string asked;
    std::optional<std::string> found;   // nullopt: nothing matches
};

class CaseInsensitiveLookup : public ::testing::TestWithParam<LookupRow> {};

// Creates every file of the row, asks with the row's spelling under the root, and compares against
// the root joined with the expected spelling, so a match counts only with the exact case on disk.
TEST_P(CaseInsensitiveLookup, findsTheFileOnDisk) {
    TemporaryFolder folder;
    for (const auto& file : GetParam().existing) folder.makeFile(file);
    auto found = findIgnoringCase(folder.root() / GetParam().asked);
    // A row with an expected value requires a result; ASSERT stops the test before an empty
    // optional is dereferenced.
    if (GetParam().found) {
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, folder.root() / *GetParam().found);
    } else {
        EXPECT_FALSE(found.has_value());
    }
}

// When several case variants exist, the exact spelling is preferred: asking TEMP/a with temp/a,
// TEMP/a and Temp/a present gives TEMP/a. A name that only begins with an existing one, like
// a.sisx against a.sis, is no match.
INSTANTIATE_TEST_SUITE_P(
    Rows, CaseInsensitiveLookup,
    ::testing::Values(
        LookupRow{"folder_differing_in_case_is_found", {"Temp/a.txt"}, "TEMP/a.txt", "Temp/a.txt"},
        LookupRow{"extension_differing_in_case_is_found", {"pakvue.SIS"}, "pakvue.sis", "pakvue.SIS"},
        LookupRow{"nested_folders_differing_in_case_are_found", {"One/Two/Three.bin"}, "one/TWO/three.BIN",
                  "One/Two/Three.bin"},
        LookupRow{"a_folder_itself_is_found", {"Temp/a.txt"}, "tEMp", "Temp"},
        LookupRow{"exact_spelling_wins_over_another_case", {"temp/a", "TEMP/a", "Temp/a"}, "TEMP/a", "TEMP/a"},
        LookupRow{"exact_file_name_wins_inside_a_folder_found_without_case", {"Temp/x.txt", "Temp/X.TXT"},
                  "TEMP/X.TXT", "Temp/X.TXT"},
        LookupRow{"missing_middle_component_finds_nothing", {"Temp/a"}, "Temp/missing/a", std::nullopt},
        LookupRow{"missing_last_component_finds_nothing", {"Temp/a"}, "temp/b", std::nullopt},
        LookupRow{"a_longer_name_is_not_a_match", {"Temp/a.sis"}, "temp/a.sisx", std::nullopt}),
    RowName());

// A relative query is resolved against the current folder, and the result keeps the relative form
// instead of gaining the root in front.
TEST(CaseInsensitiveLookup, relativePathStaysRelative) {
    TemporaryFolder folder;
    folder.makeFile("Sub/File.txt");
    fs::path before = fs::current_path();
    // The old current folder is put back before any assertion, so a failing check cannot leave
    // later tests running inside the temporary folder.
    fs::current_path(folder.root());
    auto found = findIgnoringCase("sub/file.TXT");
    fs::current_path(before);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, fs::path("Sub/File.txt"));
}

// Asked and expected spellings, both relative to the test folder, which holds only Temp/Old.txt.
struct ResolveRow {
    std::string name;
    std::string asked;
    std::string resolved;
};

class ResolveIgnoringCase : public ::testing::TestWithParam<ResolveRow> {};

// Existing components take their spelling on disk and components that do not exist keep the asked
// names, e.g. temp/Sub/Deeper/x becomes Temp/Sub/Deeper/x because only Temp exists.
TEST_P(ResolveIgnoringCase, keepsTheGivenNameOnlyWhereNothingMatches) {
    TemporaryFolder folder;
    folder.makeFile("Temp/Old.txt");
    EXPECT_EQ(resolveIgnoringCase(folder.root() / GetParam().asked), folder.root() / GetParam().resolved);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ResolveIgnoringCase,
    ::testing::Values(ResolveRow{"an_existing_file_gets_its_spelling_on_disk", "TEMP/old.TXT", "Temp/Old.txt"},
                      ResolveRow{"a_new_file_keeps_its_name_inside_the_folder_found", "TEMP/New.txt", "Temp/New.txt"},
                      ResolveRow{"missing_folders_keep_their_names", "temp/Sub/Deeper/x", "Temp/Sub/Deeper/x"}),
    RowName());

struct BareNameRow {
    std::string name;
    std::string text;
    std::string bare;
};

class BareName : public ::testing::TestWithParam<BareNameRow> {};

// Only backslash and colon separate; forward slashes are ordinary characters.
TEST_P(BareName, isTheTextAfterTheLastBackslashOrColon) {
    EXPECT_EQ(platform::bareName(GetParam().text), GetParam().bare);
}

// A trailing backslash leaves nothing after it, so the result is empty, as it is for empty input.
INSTANTIATE_TEST_SUITE_P(
    Rows, BareName,
    ::testing::Values(BareNameRow{"install_path_gives_its_file_name", "!:\\system\\apps\\Game\\Game.app", "Game.app"},
                      BareNameRow{"drive_without_backslash_gives_the_rest", "C:file.txt", "file.txt"},
                      BareNameRow{"colon_after_the_last_backslash_counts", "c:\\dir\\a:b", "b"},
                      BareNameRow{"text_without_either_is_kept_whole", "plain.txt", "plain.txt"},
                      BareNameRow{"text_ending_in_a_backslash_gives_nothing", "folder\\", ""},
                      BareNameRow{"forward_slashes_do_not_separate", "a/b.txt", "a/b.txt"},
                      BareNameRow{"empty_text_gives_nothing", "", ""}),
    RowName());

// Each backslash becomes a path separator, so Avkon\000.bmp is the two-component path
// Avkon/000.bmp; text without one stays a single component.
TEST(LocalPath, backslashesSeparateFolders) {
    EXPECT_EQ(platform::localPath("Avkon\\000.bmp"), fs::path("Avkon") / "000.bmp");
    EXPECT_EQ(platform::localPath("SIS\\EidPic.mbm"), fs::path("SIS") / "EidPic.mbm");
    EXPECT_EQ(platform::localPath("plain.txt"), fs::path("plain.txt"));
}

// program_invocation_short_name is the glibc name of the running test binary, so the program
// folder must be the folder this executable sits in.
TEST(ProgramFolder, holdsTheRunningExecutable) {
    EXPECT_TRUE(fs::exists(platform::programFolder() / program_invocation_short_name));
}

// The real folder is saved and set back so later tests see the true program folder again.
TEST(ProgramFolder, canBeSetByTests) {
    fs::path real = platform::programFolder();
    platform::setProgramFolder("/somewhere/else");
    EXPECT_EQ(platform::programFolder(), fs::path("/somewhere/else"));
    platform::setProgramFolder(real);
}

// WINDIR is used as given, and the folder is created by the call when it does not exist.
TEST(WindowsFolder, isWindirWhenSet) {
    TemporaryFolder folder;
    ::setenv("WINDIR", (folder.root() / "win").c_str(), 1);
    EXPECT_EQ(platform::windowsFolder(), folder.root() / "win");
    EXPECT_TRUE(fs::is_directory(folder.root() / "win"));
}

// Without WINDIR the location is a fixed subfolder under XDG_DATA_HOME, created by the call.
TEST(WindowsFolder, fallsBackToTheDataHomeAndCreatesIt) {
    TemporaryFolder folder;
    ::unsetenv("WINDIR");
    ::setenv("XDG_DATA_HOME", (folder.root() / "data").c_str(), 1);
    EXPECT_EQ(platform::windowsFolder(), folder.root() / "data" / "pakvue-glimra");
    EXPECT_TRUE(fs::is_directory(folder.root() / "data" / "pakvue-glimra"));
}

// With neither variable, HOME/.local/share is used; HOME points at the temporary folder so the
// created folder lands there, and the old HOME is set back at the end.
TEST(WindowsFolder, fallsBackToTheHomeFolderWithoutDataHome) {
    TemporaryFolder folder;
    // getenv returns null for an unset variable, which cannot construct a std::string, hence the
    // empty fallback.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::unsetenv("WINDIR");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", folder.root().c_str(), 1);
    fs::path expected = folder.root() / ".local" / "share" / "pakvue-glimra";
    EXPECT_EQ(platform::windowsFolder(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    ::setenv("HOME", home.c_str(), 1);
}

// A service, a cron job or "env -i" has none of the three: the home is the user's entry in the password
// database, and without one there is no Windows folder at all, never one below the current folder.
// (The location only: creating it would write into the real home of the user running the tests.)
TEST(WindowsFolder, comesFromThePasswordDatabaseWithoutHome) {
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::unsetenv("WINDIR");
    ::unsetenv("XDG_DATA_HOME");
    // An unset HOME and an empty HOME must both fall through to the password database.
    for (bool emptyHome : {false, true}) {
        if (emptyHome) ::setenv("HOME", "", 1);
        else ::unsetenv("HOME");
        // The expected value uses the user's entry only when its home folder is an absolute path;
        // otherwise no location is expected.
        const passwd* entry = ::getpwuid(::getuid());
        if (entry && fs::path(entry->pw_dir).is_absolute())
            EXPECT_EQ(platform::windowsFolderLocation(), fs::path(entry->pw_dir) / ".local" / "share" / "pakvue-glimra");
        else
            EXPECT_EQ(platform::windowsFolderLocation(), std::nullopt);
    }
    ::setenv("HOME", home.c_str(), 1);
}

}  // namespace

// Many files at once: each as resolveIgnoringCase gives it alone, and a later name that differs only in
// case from an earlier new one goes to the same file, as it would once that one was written.
TEST(ResolveAllIgnoringCase, resolvesEachAsAloneAndFoldsCaseTwins) {
    // Temp/b.txt and Temp/B.txt both exist, so the two last names check that an exact match on
    // disk is taken over a case twin.
    TemporaryFolder folder;
    folder.makeFile("Temp/Old.txt");
    folder.makeFile("Temp/b.txt");
    folder.makeFile("Temp/B.txt");
    const fs::path root = folder.root();
    // The fourth name, temp/NEW.TXT, matches nothing on disk but differs only in case from the
    // second, so it resolves to the same Temp/New.txt instead of its own spelling.
    const std::vector<fs::path> asked = {root / "TEMP/old.TXT", root / "TEMP/New.txt", root / "temp/Sub/Deeper/x",
                                         root / "temp/NEW.TXT", root / "Temp/B.TXT", root / "Temp/B.txt"};
    EXPECT_EQ(platform::resolveAllIgnoringCase(asked),
              (std::vector<fs::path>{root / "Temp/Old.txt", root / "Temp/New.txt", root / "Temp/Sub/Deeper/x",
                                     root / "Temp/New.txt", root / "Temp/B.txt", root / "Temp/B.txt"}));
    // The first three names have no earlier case twin in the list, so each resolved alone by the
    // batch call must equal resolveIgnoringCase.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(platform::resolveAllIgnoringCase({asked[i]})[0], resolveIgnoringCase(asked[i]));
}
