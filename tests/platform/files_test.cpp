/*
 * Checks the platform file functions against Windows file rules on a case-sensitive file system.
 * Each test builds files in a fresh TemporaryFolder, calls one platform function, and then
 * inspects the disk directly through std::filesystem. A returned empty optional or an ok Expected
 * means success. A failure carries the path and the system's reason text. The tests cover four
 * things: a name is found whatever its letter case, writes replace a file whole and leave no
 * temporary name, a link is written through while a pipe or folder is refused, and existing
 * targets and read-only files are kept.
 */
#include "platform/core/files.h"
#include "support/core/row_name.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

using test_support::RowName;

namespace {

namespace fs = std::filesystem;

// Copies the text's bytes into a platform::Bytes, so an expected content can be written as a
// string.
platform::Bytes bytesOf(std::string_view text) {
    return platform::Bytes(text.begin(), text.end());
}

// Lists the folder's entry names, sorted, because directory_iterator gives no fixed order and the
// tests compare whole listings.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReadWholeFile, findsTheFileWhenOnlyTheCaseDiffers) {
    TemporaryFolder folder;
    // The length argument keeps the embedded NUL. A plain literal would stop at it, and the file
    // would hold only "a".
    folder.makeFile("Temp/Data.BIN", std::string("a\0b", 3));
    // The folder and the file are both spelled in a different case from how they were made, so
    // each path component must be matched without regard to case.
    auto bytes = platform::readWholeFile(folder.root() / "TEMP" / "data.bin");
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(*bytes, bytesOf(std::string("a\0b", 3)));
}

TEST(ReadWholeFile, namesThePathAndTheSystemsReasonWhenItFails) {
    TemporaryFolder folder;
    fs::path missing = folder.root() / "missing.bin";
    auto bytes = platform::readWholeFile(missing);
    ASSERT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.error().path, missing.string());
    // The reason is the system's own message for a missing file, not a text of the platform code.
    EXPECT_EQ(bytes.error().reason, "No such file or directory");
}

TEST(WriteFileAtomic, replacesTheFileAndLeavesNoTemporaryName) {
    TemporaryFolder folder;
    fs::path file = folder.makeFile("out/Settings.ini", "a much longer old content");
    // The old content is longer than "new", so a leftover tail would show up in the check below.
    EXPECT_FALSE(platform::writeFileAtomic(file, bytesOf("new")));
    EXPECT_EQ(TemporaryFolder::contentOf(file), "new");
    // Only the target's own name may remain in its folder after the replacement.
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"Settings.ini"});
}

TEST(WriteFileAtomic, writesIntoTheExistingFileSpelledInAnotherCase) {
    TemporaryFolder folder;
    fs::path file = folder.makeFile("Settings.INI", "old");
    EXPECT_FALSE(platform::writeFileAtomic(folder.root() / "settings.ini", bytesOf("new")));
    EXPECT_EQ(TemporaryFolder::contentOf(file), "new");
    // The file keeps its existing spelling; no second file named "settings.ini" appears beside it.
    // The "windows" entry is always present in the temporary root.
    EXPECT_EQ(namesIn(folder.root()), (std::vector<std::string>{"Settings.INI", "windows"}));
}

TEST(WriteFileAtomic, keepsAReadOnlyFile) {
    TemporaryFolder folder;
    fs::path file = folder.makeFile("locked.ini", "old");
    // Only the owner may read. The folder stays writable, so a plain rename over the file would
    // still succeed; the refusal checked below must come from the write's own check of the file.
    fs::permissions(file, fs::perms::owner_read);
    auto error = platform::writeFileAtomic(file, bytesOf("new"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->reason, "Permission denied");
    EXPECT_EQ(TemporaryFolder::contentOf(file), "old");
}

// Every write onto a file goes through the one replacement and keeps its rules; the copy's source is
// `root`/"source", holding "new".
using Write = std::function<std::optional<platform::Error>(const fs::path& root, const fs::path& file)>;
// Each row pairs a name, printed on failure, with a call that writes "new" onto `file`. Only
// copyFile uses `root`.
const std::vector<std::pair<std::string, Write>> kEveryWrite = {
    {"writeFileAtomic", [](const fs::path&, const fs::path& file) { return platform::writeFileAtomic(file, bytesOf("new")); }},
    {"writeWholeFile", [](const fs::path&, const fs::path& file) { return platform::writeWholeFile(file, bytesOf("new")); }},
    {"copyFile", [](const fs::path& root, const fs::path& file) { return platform::copyFile(root / "source", file, false); }},
};

// A write through a symbolic link must change the file the link names, and the link itself must
// stay a link.
TEST(EveryWrite, replacesTheFileALinkPointsTo) {
    TemporaryFolder folder;
    folder.makeFile("source", "new");
    fs::path real = folder.makeFile("real.ini", "old");
    fs::create_symlink(real, folder.root() / "link.ini");
    for (const auto& [name, write] : kEveryWrite) {
        // The target is reset to "old" before each write. Otherwise a "new" left by an earlier row
        // could let a later row pass.
        fs::remove(real);
        folder.makeFile("real.ini", "old");
        EXPECT_FALSE(write(folder.root(), folder.root() / "link.ini")) << name;
        EXPECT_TRUE(fs::is_symlink(folder.root() / "link.ini")) << name;
        EXPECT_EQ(TemporaryFolder::contentOf(real), "new") << name;
    }
}

// Run by root, a settings file linked to /dev/null would otherwise have replaced /dev/null; a pipe in the
// test's own folder stands in for the device.
struct NotRegularRow {
    // Printed as the test's name through the RowName generator.
    std::string name;
    std::function<void(const fs::path& root, const fs::path& file)> make;  // makes `file` no regular file
};

class EveryWriteOnto : public ::testing::TestWithParam<NotRegularRow> {};

// For each kind of non-regular file, every write must fail with "Not a regular file" and leave the
// name, its target and the folder listing exactly as before.
TEST_P(EveryWriteOnto, refusesAndKeepsWhatTheNameStandsFor) {
    TemporaryFolder folder;
    folder.makeFile("source", "new");
    const fs::path file = folder.root() / "Settings.ini";
    GetParam().make(folder.root(), file);
    // symlink_status looks at the name itself, so it is a symlink in the link row. status follows
    // the link, so it is a fifo there. Checking both shows that neither the link nor the pipe was
    // replaced.
    const fs::file_type name = fs::symlink_status(file).type();
    const fs::file_type named = fs::status(file).type();
    // The listing taken before the writes must still match after them, so no temporary or new name
    // may be left behind.
    const std::vector<std::string> names = namesIn(folder.root());

    // In this binding, `write` is the row's name and `written` is its call.
    for (const auto& [write, written] : kEveryWrite) {
        auto error = written(folder.root(), file);
        ASSERT_TRUE(error.has_value()) << write;
        EXPECT_EQ(error->reason, "Not a regular file") << write;
        EXPECT_EQ(fs::symlink_status(file).type(), name) << write;
        EXPECT_EQ(fs::status(file).type(), named) << write;
        EXPECT_EQ(namesIn(folder.root()), names) << write;
    }
}

// The rows are a bare pipe, a link to a pipe, and an empty folder, each placed under the name
// "Settings.ini".
INSTANTIATE_TEST_SUITE_P(
    Rows, EveryWriteOnto,
    ::testing::Values(
        NotRegularRow{"a_pipe", [](const fs::path&, const fs::path& file) { ::mkfifo(file.c_str(), 0644); }},
        NotRegularRow{"a_link_to_a_pipe",
                      [](const fs::path& root, const fs::path& file) {
                          ::mkfifo((root / "device").c_str(), 0644);
                          // The pipe sits beside the link under the name "device", so the link row
                          // resolves to a non-regular file inside the test folder.
                          fs::create_symlink(root / "device", file);
                      }},
        NotRegularRow{"a_folder", [](const fs::path&, const fs::path& file) { fs::create_directory(file); }}),
    RowName());

// The missing parent folder is not created.
TEST(WriteFileAtomic, failsIntoAMissingFolderAndLeavesNothing) {
    TemporaryFolder folder;
    auto error = platform::writeFileAtomic(folder.root() / "missing" / "x.txt", bytesOf("new"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->reason, "No such file or directory");
    // Only the "windows" entry of the root remains: neither the folder "missing" nor any temporary
    // file was made.
    EXPECT_EQ(namesIn(folder.root()), std::vector<std::string>{"windows"});
}

// Writing two bytes over ten must shorten the file, leaving "ab" and not "ab23456789".
TEST(WriteWholeFile, cutsALongerOldFile) {
    TemporaryFolder folder;
    fs::path file = folder.makeFile("a.bin", "0123456789");
    EXPECT_FALSE(platform::writeWholeFile(file, bytesOf("ab")));
    EXPECT_EQ(TemporaryFolder::contentOf(file), "ab");
}

// `targetExists` makes "To.txt" holding "old" before the copy. `failIfExists` is passed to
// copyFile. `copied` is whether the copy succeeds. `targetAfter` is the target's expected content.
struct CopyRow {
    std::string name;
    bool targetExists;
    bool failIfExists;
    bool copied;
    std::string targetAfter;
};

class CopyFile : public ::testing::TestWithParam<CopyRow> {};

// The source is spelled "from.TXT" and the target "to.txt". An existing "To.txt" is written in
// place under its own spelling; without one, the copy creates "to.txt" as given.
TEST_P(CopyFile, followsTheWindowsRules) {
    TemporaryFolder folder;
    fs::path from = folder.makeFile("From.txt", "source");
    if (GetParam().targetExists) folder.makeFile("To.txt", "old");
    // copyFile returns an error on failure, so its negation is true exactly when the copy
    // succeeded.
    EXPECT_EQ(!platform::copyFile(folder.root() / "from.TXT", folder.root() / "to.txt", GetParam().failIfExists),
              GetParam().copied);
    EXPECT_EQ(TemporaryFolder::contentOf(from), "source");
    // For example, in the third row the target exists and failIfExists is true. The copy fails,
    // and "To.txt" still reads "old".
    fs::path target = folder.root() / (GetParam().targetExists ? "To.txt" : "to.txt");
    EXPECT_EQ(TemporaryFolder::contentOf(target), GetParam().targetAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CopyFile,
    ::testing::Values(CopyRow{"a_new_target_is_created_under_the_given_name", false, true, true, "source"},
                      CopyRow{"an_existing_target_is_replaced_when_allowed", true, false, true, "source"},
                      CopyRow{"an_existing_target_is_kept_when_asked_to_fail", true, true, false, "old"}),
    RowName());

TEST(CopyFile, failsWithoutASource) {
    TemporaryFolder folder;
    auto error = platform::copyFile(folder.root() / "missing", folder.root() / "to", false);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, "No such file or directory");
    // The error names the missing source, not the target.
    EXPECT_EQ(error->path, (folder.root() / "missing").string());
    EXPECT_FALSE(fs::exists(folder.root() / "to"));
}

TEST(CopyFile, refusesToCopyAFileOntoItself) {
    TemporaryFolder folder;
    fs::path file = folder.makeFile("Same.txt", "keep");
    // "SAME.txt" finds "Same.txt", which is the source itself. The copy is refused with an error,
    // and the content stays "keep".
    EXPECT_TRUE(platform::copyFile(file, folder.root() / "SAME.txt", false));
    EXPECT_EQ(TemporaryFolder::contentOf(file), "keep");
}

TEST(MoveFile, movesToANewName) {
    TemporaryFolder folder;
    folder.makeFile("a.txt", "moved");
    // The source is found as "a.txt" although it is spelled "A.TXT".
    ASSERT_EQ(platform::moveFile(folder.root() / "A.TXT", folder.root() / "sub.txt"), std::nullopt);
    EXPECT_EQ(TemporaryFolder::contentOf(folder.root() / "sub.txt"), "moved");
    EXPECT_FALSE(fs::exists(folder.root() / "a.txt"));
}

TEST(MoveFile, neverReplacesAnExistingTarget) {
    TemporaryFolder folder;
    folder.makeFile("a.txt", "source");
    folder.makeFile("B.txt", "target");
    // "b.TXT" finds the existing "B.txt", so the move is refused and both files keep their
    // contents.
    EXPECT_TRUE(platform::moveFile(folder.root() / "a.txt", folder.root() / "b.TXT"));
    EXPECT_EQ(TemporaryFolder::contentOf(folder.root() / "a.txt"), "source");
    EXPECT_EQ(TemporaryFolder::contentOf(folder.root() / "B.txt"), "target");
}

TEST(MoveFile, changesOnlyTheLetterCase) {
    TemporaryFolder folder;
    folder.makeFile("name.txt", "same");
    // Here the case-blind lookup finds the source itself at the target name. This is allowed
    // despite the rule above, and afterwards only the new spelling is listed.
    ASSERT_EQ(platform::moveFile(folder.root() / "name.txt", folder.root() / "NAME.TXT"), std::nullopt);
    EXPECT_EQ(namesIn(folder.root()), (std::vector<std::string>{"NAME.TXT", "windows"}));
}

TEST(MoveFile, movesAFolder) {
    TemporaryFolder folder;
    folder.makeFile("Dir/inner.txt", "inside");
    // "dir" finds "Dir", and the whole folder moves with its contents.
    ASSERT_EQ(platform::moveFile(folder.root() / "dir", folder.root() / "Other"), std::nullopt);
    EXPECT_EQ(TemporaryFolder::contentOf(folder.root() / "Other" / "inner.txt"), "inside");
}

TEST(DeleteFile, deletesAWritableFileFoundWithoutCase) {
    TemporaryFolder folder;
    folder.makeFile("Del_Fonts.EXE");
    EXPECT_EQ(platform::deleteFile(folder.root() / "del_fonts.exe"), std::nullopt);
    EXPECT_FALSE(fs::exists(folder.root() / "Del_Fonts.EXE"));
}

TEST(DeleteFile, keepsAReadOnlyFile) {
    TemporaryFolder folder;
    fs::path file = folder.makeFile("locked.txt");
    // Every write bit is cleared. A plain unlink would still succeed, since the folder stays
    // writable, so the refusal and its "Permission denied" reason come from deleteFile itself.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto error = platform::deleteFile(file);
    ASSERT_TRUE(error);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(error->reason, "Permission denied");
}

TEST(DeleteFile, keepsAFolder) {
    TemporaryFolder folder;
    fs::create_directory(folder.root() / "dir");
    // deleteFile fails on a folder and does not remove it.
    EXPECT_TRUE(platform::deleteFile(folder.root() / "dir"));
    EXPECT_TRUE(fs::is_directory(folder.root() / "dir"));
}

TEST(Folders, createOneLevelOnlyAndNotTwice) {
    TemporaryFolder folder;
    // "TEMP" is new, so it is created.
    EXPECT_EQ(platform::createFolder(folder.root() / "TEMP"), std::nullopt);
    // "temp" fails because the "TEMP" just made already holds that name in another case.
    EXPECT_TRUE(platform::createFolder(folder.root() / "temp"));
    // createFolder makes one level only, so it fails while "a" is missing.
    EXPECT_TRUE(platform::createFolder(folder.root() / "a" / "b"));
    EXPECT_TRUE(platform::folderExists(folder.root() / "Temp"));
    // A folder counts for folderExists but not for fileExists.
    EXPECT_FALSE(platform::fileExists(folder.root() / "Temp"));
}

TEST(Folders, createWithEveryMissingParentInsideFoldersFoundWithoutCase) {
    TemporaryFolder folder;
    fs::create_directory(folder.root() / "Work");
    // "WORK" is matched to the existing "Work", so "a" and "b" are made inside it rather than in a
    // new "WORK".
    EXPECT_EQ(platform::createFolders(folder.root() / "WORK" / "a" / "b"), std::nullopt);
    EXPECT_TRUE(fs::is_directory(folder.root() / "Work" / "a" / "b"));
    // Asking again for a path that already exists still succeeds.
    EXPECT_EQ(platform::createFolders(folder.root() / "work" / "a"), std::nullopt);
}

TEST(Folders, removeOnlyAnEmptyOne) {
    TemporaryFolder folder;
    folder.makeFile("Full/x.txt");
    fs::create_directory(folder.root() / "Empty");
    // "full" finds "Full", which still holds a file, so it is refused.
    EXPECT_TRUE(platform::removeFolder(folder.root() / "full"));
    EXPECT_EQ(platform::removeFolder(folder.root() / "EMPTY"), std::nullopt);
    EXPECT_FALSE(fs::exists(folder.root() / "Empty"));
}

TEST(FileSize, isTheSizeOfAFileAndNothingForAFolder) {
    TemporaryFolder folder;
    folder.makeFile("Five.bin", "12345");
    // Five bytes are written, and they are found through a name in another case.
    EXPECT_EQ(platform::fileSize(folder.root() / "five.BIN"), std::optional<std::uintmax_t>(5));
    EXPECT_FALSE(platform::fileSize(folder.root()).has_value());
    EXPECT_FALSE(platform::fileSize(folder.root() / "missing").has_value());
}

}  // namespace
