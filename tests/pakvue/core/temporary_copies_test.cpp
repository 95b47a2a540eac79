/*
 * Builds packages with the sis fixture, opens them through OpenTest's open() or
 * pakvue::openPackage, and checks what comes back: the listed names, the entries, the copies read
 * back from the temporary folder, the reports and the optional stop. One group of tests follows
 * each record's data as it is inflated or copied as stored. Another covers bare names that cannot
 * name a file. A third covers clearing, finding and making the temporary folder. The last covers
 * the free-space check before the first copy and a disk filling up during a copy, which runs in a
 * child process under a file size limit.
 */
#include "pakvue/core/temporary_copies.h"

#include "platform/core/paths.h"

#include "open_fixture.h"
#include "support/core/sis_fixture.h"
#include "support/core/small_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace sis_fixture;
using open_fixture::contentOf;
using open_fixture::Opened;
using open_fixture::OpenTest;
using open_fixture::RowName;
using Copies = std::map<std::string, std::string>;

// Every test but the first keeps the default options of 0x0001. The records are moved into the
// package, and only the built bytes are returned, ready to be written as a package file.
Bytes packageOf(std::vector<Record> records, std::uint16_t options = 0x0001) {
    Package package;
    package.options = options;
    package.records = std::move(records);
    return package.build().bytes;
}

// A record whose data is `stored` as it stands, claiming `content` as what it inflates to.
Record storedAs(std::u16string destination, Bytes stored, const std::string& content = "") {
    // file() fills the variant from `content`, and the stored bytes are then replaced. The record
    // can then claim one content while carrying data that does not inflate to it.
    Record record = file(std::move(destination), content);
    record.variants[0].stored = std::move(stored);
    return record;
}

std::string longText() {
    std::string text;
    for (int line = 0; line < 4000; ++line) text += "line " + std::to_string(line * 7919 % 10007) + " of the text\n";
    return text;
}

// Parent folders are created first, so a name like "sub/deeper/c.txt" works in a fresh folder. The
// default content "x" matters only in that the file exists.
void makeFile(const fs::path& file, const std::string& content = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

TEST_F(OpenTest, anUncompressedPackageGetsItsFilesCopiedAsStored) {
    // The list comes out in the reverse of package order: a.txt is the first record but the last
    // row. Copies are keyed by the name after "!:\\".
    Opened opened = open(packageOf({file(u"!:\\a.txt", "plain A"), file(u"!:\\b.bin", std::string("\0\1\2", 3))}, 0x0009));
    EXPECT_EQ(opened.list, (std::vector<std::string>{"!:\\b.bin", "!:\\a.txt"}));
    EXPECT_EQ(opened.copies, (Copies{{"a.txt", "plain A"}, {"b.bin", std::string("\0\1\2", 3)}}));
    EXPECT_TRUE(opened.reports.empty());
}

TEST_F(OpenTest, dataThatIsNoZlibStreamGivesAnEmptyCopyAndAReportAndTheWalkGoesOn) {
    // The first record's data is plain text and no zlib stream. Its copy is still made, empty,
    // with a report naming the destination, and the next record is copied normally.
    Opened opened = open(packageOf({storedAs(u"!:\\bad.txt", textBytes("not zlib at all")), file(u"!:\\ok", "fine")}));
    EXPECT_EQ(opened.list, (std::vector<std::string>{"!:\\ok", "!:\\bad.txt"}));
    EXPECT_EQ(opened.copies, (Copies{{"bad.txt", ""}, {"ok", "fine"}}));
    EXPECT_EQ(opened.reports, std::vector<std::string>{"Error inflating \"!:\\bad.txt\""});
}

TEST_F(OpenTest, dataEndingBeforeItsStreamKeepsWhatWasInflatedAndReportsIt) {
    const std::string text = longText();
    Bytes stream = zlibStream(textBytes(text));
    // Halving the stream cuts it off mid-data. The copy must be a non-empty prefix of the text,
    // and the report adds ": data ends early", which the non-zlib case does not.
    stream.resize(stream.size() / 2);
    Opened opened = open(packageOf({storedAs(u"!:\\cut.txt", stream, text)}));
    const std::string& copy = opened.copies.at("cut.txt");
    EXPECT_FALSE(copy.empty());
    EXPECT_LT(copy.size(), text.size());
    EXPECT_EQ(copy, text.substr(0, copy.size()));
    EXPECT_EQ(opened.reports, std::vector<std::string>{"Error inflating \"!:\\cut.txt\": data ends early"});
}

TEST_F(OpenTest, bytesAfterTheStreamsEndAreIgnored) {
    Bytes stream = zlibStream(textBytes("whole"));
    // Bytes after the end of a complete stream change neither the copy nor the reports.
    stream.insert(stream.end(), {'t', 'a', 'i', 'l'});
    Opened opened = open(packageOf({storedAs(u"!:\\w", stream, "whole")}));
    EXPECT_EQ(opened.copies, (Copies{{"w", "whole"}}));
    EXPECT_TRUE(opened.reports.empty());
}

TEST_F(OpenTest, reportsOfTheWalkAndOfTheCopiesComeInPackageOrder) {
    // A destination that ends in a backslash leaves nothing after it to name a file. The number
    // after the quoted name is the record's place in the package, 0 here and 1 in the second call.
    Record badName = file(u"!:\\dir\\", "x");
    Record badData = storedAs(u"!:\\data", textBytes("junk"));
    EXPECT_EQ(open(packageOf({badName, badData, file(u"!:\\fine", "f")})).reports,
              (std::vector<std::string>{"Error filename \"!:\\dir\\\" 0: 00000110 0000011E", "Error inflating \"!:\\data\""}));
    // With the two bad records swapped, the two reports swap too. The walk's reports and the
    // copies' reports are therefore interleaved record by record, not grouped by kind.
    EXPECT_EQ(open(packageOf({badData, badName, file(u"!:\\fine", "f")})).reports,
              (std::vector<std::string>{"Error inflating \"!:\\data\"", "Error filename \"!:\\dir\\\" 1: 00000138 00000146"}));
}

// ---- a bare name that cannot name a file of the temporary folder skips only its own file

struct UnusableRow {
    std::string name;
    std::u16string destination;
};

class UnusableBareName : public OpenTest, public ::testing::WithParamInterface<UnusableRow> {};

TEST_P(UnusableBareName, isReportedAndSkippedAndTheLaterFilesAreListed) {
    // A real "outside/TEMP" folder sits beside the root, so a name that escaped the temporary
    // folder would have somewhere to land. The file walk below proves nothing did.
    const fs::path outside = root() / "outside";
    fs::create_directories(outside / "TEMP");
    Opened opened = open(packageOf({file(u"!:\\before", "kept"), file(GetParam().destination, "evil"),
                                    file(u"!:\\later", "listed")}));
    // A bad bare name is no stop. It gives exactly one report, at index 1, the middle record.
    // Narrowing each char16_t to char is enough for the ASCII and NUL rows given.
    EXPECT_FALSE(opened.stop.has_value());
    const std::u16string& destination = GetParam().destination;
    ASSERT_EQ(opened.reports.size(), 1u);
    EXPECT_TRUE(opened.reports[0].starts_with("Error filename \"" + std::string(destination.begin(), destination.end()) +
                                              "\" 1: "))
        << opened.reports[0];
    // The bad record is neither listed nor copied, while the records on both sides of it are.
    EXPECT_EQ(opened.list, (std::vector<std::string>{"!:\\later", "!:\\before"}));
    EXPECT_EQ(opened.copies, (Copies{{"before", "kept"}, {"later", "listed"}}));
    // Only regular files count, so the empty "outside/TEMP" folder does not show. Any file written
    // outside TEMP, or under another name, would make the list differ from the three expected.
    std::vector<fs::path> written;
    for (const auto& entry : fs::recursive_directory_iterator(root()))
        if (entry.is_regular_file()) written.push_back(entry.path().lexically_relative(root()));
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<fs::path>{"TEMP/before", "TEMP/later", "package.sis"}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnusableBareName,
    ::testing::Values(UnusableRow{"a_slash_in_the_bare_name", u"!:\\../outside/TEMP/x"},
                      UnusableRow{"a_bare_name_of_one_dot", u"!:\\."},
                      UnusableRow{"a_bare_name_of_two_dots", u"!:\\system\\.."},
                      UnusableRow{"a_bare_name_holding_a_nul", std::u16string(u"!:\\a\0b", 6)}),
    RowName());

TEST_F(OpenTest, aFolderInTheWayOfACopyEndsTheOpenNamingTheFile) {
    // The folder differs only in case from "!:\\same.dat". Opening clears the temporary folder's
    // files but keeps its folders, so inner.txt goes and the emptied folder stays in the way of
    // the copy. The file is still listed, "third" is never reached, and only "first" is copied.
    makeFile(temporary() / "Same.dat" / "inner.txt");
    Opened opened = open(packageOf({file(u"!:\\first", "1"), file(u"!:\\same.dat", "2"), file(u"!:\\third", "3")}));
    ASSERT_TRUE(opened.stop.has_value());
    EXPECT_NE(opened.stop->path.find("same.dat"), std::string::npos);
    EXPECT_EQ(opened.list, (std::vector<std::string>{"!:\\same.dat", "!:\\first"}));
    EXPECT_EQ(opened.copies, (Copies{{"first", "1"}}));
    EXPECT_TRUE(fs::is_directory(temporary() / "Same.dat"));
    EXPECT_FALSE(fs::exists(temporary() / "Same.dat" / "inner.txt"));
}

// ---- the temporary folder

TEST_F(OpenTest, aSecondOpenDeletesTheFirstOnesCopiesAndAddedFiles) {
    // The second open must remove one.txt and the hand-made file, and replace the content of
    // "shared".
    open(packageOf({file(u"!:\\one.txt", "1"), file(u"!:\\shared", "old")}));
    makeFile(temporary() / "added by hand.txt");
    Opened opened = open(packageOf({file(u"!:\\shared", "new")}));
    EXPECT_EQ(opened.list, std::vector<std::string>{"!:\\shared"});
    EXPECT_EQ(opened.entries.size(), 1u);
    EXPECT_EQ(opened.copies, (Copies{{"shared", "new"}}));
}

// Clearing deletes files and links at any depth but keeps every folder. It leaves alone the hidden
// folder's contents, the folder without write permission, and the read-only file. Both links are
// deleted without being followed, so outside/f.txt survives.
TEST_F(OpenTest, clearingDeletesFilesAndLinksAtAnyDepthAndEntersOnlyPlainFolders) {
    const fs::path folder = temporary();
    for (const char* name : {"a.txt", "sub/b.txt", "sub/deeper/c.txt", ".hidden/d.txt", "locked/e.txt", "readonly.txt",
                             "../outside/f.txt"})
        makeFile(folder / name);
    fs::permissions(folder / "readonly.txt", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(folder / "locked", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::create_directory_symlink(root() / "outside", folder / "link");
    fs::create_symlink(root() / "outside" / "f.txt", folder / "file link");

    pakvue::ClearFolderFiles(folder);

    std::vector<std::string> left;
    for (auto it = fs::recursive_directory_iterator(root()); it != fs::recursive_directory_iterator(); ++it)
        left.push_back(it->path().lexically_relative(root()).string() + (it->is_directory() && !it->is_symlink() ? "/" : ""));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"TEMP/", "TEMP/.hidden/", "TEMP/.hidden/d.txt", "TEMP/locked/",
                                              "TEMP/locked/e.txt", "TEMP/readonly.txt", "TEMP/sub/", "TEMP/sub/deeper/",
                                              "outside/", "outside/f.txt", "windows/"}));
    // Write permission is given back so that e.txt inside "locked" can be deleted when the test
    // root is removed.
    fs::permissions(folder / "locked", fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(OpenTest, theTemporaryFolderIsMadeWhenMissingAndFoundWithoutCase) {
    // With the program folder set to the root, the temporary folder is root/TEMP.
    // prepareTemporaryFolder returns no error once it has made it. After the rename, the existing
    // "Temp" is found in place of TEMP despite the case difference.
    platform::setProgramFolder(root());
    EXPECT_EQ(pakvue::temporaryFolder(), root() / "TEMP");
    EXPECT_FALSE(pakvue::prepareTemporaryFolder(root() / "TEMP").has_value());
    EXPECT_TRUE(fs::is_directory(root() / "TEMP"));
    fs::rename(root() / "TEMP", root() / "Temp");
    EXPECT_EQ(pakvue::temporaryFolder(), root() / "Temp");
}

TEST_F(OpenTest, aTemporaryFolderThatCannotBeMadeIsAnErrorNamingIt) {
    // The parent folder does not exist, and preparing does not create it. The error carries the
    // folder's full path and a non-empty reason.
    const fs::path folder = root() / "missing parent" / "TEMP";
    auto error = pakvue::prepareTemporaryFolder(folder);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, folder.string());
    EXPECT_FALSE(error->reason.empty());
}

// ---- room for the copies

struct RoomRow {
    std::string name;
    std::optional<std::uint64_t> free;
    bool written;
};

class RoomForTheCopies : public OpenTest, public ::testing::WithParamInterface<RoomRow> {};

// Five bytes by the records' word, what the two streams inflate to.
TEST_P(RoomForTheCopies, isComparedWithWhatTheRecordsClaimBeforeTheFirstCopy) {
    // The records claim 3 + 2 = 5 bytes. With 5 free the copies go ahead, and with 4 the open
    // refuses. The report gives both numbers as eight hex digits, and the folder stays empty. An
    // unknown free space (nullopt) does not block the copies.
    const Bytes package = packageOf({file(u"!:\\a.txt", "abc"), file(u"!:\\b.txt", "de")});
    std::ofstream(packageFile(), std::ios::binary)
        .write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
    // The lambda stands in for the free-space lookup: it receives a path and returns the row's
    // optional byte count.
    const auto opened = pakvue::openPackage(root(), packageFile(), [](const fs::path&) { return GetParam().free; });
    if (GetParam().written) {
        EXPECT_EQ(opened.files.size(), 2u);
        EXPECT_EQ(contentOf(temporary() / "a.txt"), "abc");
        EXPECT_TRUE(opened.reports.empty());
    } else {
        EXPECT_TRUE(opened.files.empty());
        EXPECT_EQ(opened.reports, (std::vector<std::string>{"Error space: 00000005 needed, 00000004 free"}));
        EXPECT_TRUE(fs::is_empty(temporary()));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RoomForTheCopies,
                         ::testing::Values(RoomRow{"exactly_enough", 5, true}, RoomRow{"one_byte_short", 4, false},
                                           RoomRow{"free_space_unknown", std::nullopt, true}),
                         RowName());

// Run in a child of the test: the disk filling up as a copy is written, shown by a file size limit.
// Ends the child with 0 when the open saw `expected` (printed either way).
[[noreturn]] void openUnderAFileSizeLimit(const fs::path& root, const fs::path& package, const std::string& expected) {
    // With files limited to 64 KiB, writing the 256 KiB big.bin fails partway with "File too
    // large". std::_Exit ends the child without running atexit handlers or static destructors.
    test_support::limitFileSizesTo(64 * 1024);
    const pakvue::OpenedPackage opened = pakvue::openPackage(root, package);
    // The stop, the listed count and the file names left in TEMP are folded into one line. That
    // line is compared with `expected` and printed to stderr so a mismatch can be read.
    std::string seen = opened.stop ? opened.stop->path + ": " + opened.stop->reason : "no stop";
    seen += "; listed " + std::to_string(opened.files.size()) + "; copies";
    for (const auto& entry : fs::directory_iterator(root / "TEMP")) seen += " " + entry.path().filename().string();
    std::fprintf(stderr, "%s\n", seen.c_str());
    std::_Exit(seen == expected ? 0 : 1);
}

TEST_F(OpenTest, aCopyRunningOutOfRoomEndsTheOpenNamingItAndLeavesNothingHalfWritten) {
    // The first open runs in the parent without a limit and writes the package file that the child
    // opens again. The child must stop on big.bin, having listed small and big.bin, and leave only
    // "small" in TEMP: no part of big.bin, and "after" never copied.
    open(packageOf({file(u"!:\\small", "s"), file(u"!:\\big.bin", std::string(256 * 1024, 'b')), file(u"!:\\after", "a")}));
    const std::string expected = (temporary() / "big.bin").string() + ": File too large; listed 2; copies small";
    EXPECT_EXIT(openUnderAFileSizeLimit(root(), packageFile(), expected), ::testing::ExitedWithCode(0), "");
}

}  // namespace
