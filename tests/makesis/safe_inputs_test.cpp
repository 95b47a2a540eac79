// Runs makesis must refuse without touching a file: the package would replace one of its inputs, the
// description or a source has no end, the description is larger than any real one, too long for the
// format or holds what it cannot mean, the command line lacks a word. Each ends in good time with little
// memory, leaves every file as it was, byte for byte, and names the line at fault.

#include "makesis_folder.h"
#include "platform/core/codepage.h"
#include "support/core/folder_snapshot.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

using test_support::RowName;

namespace {

namespace fs = std::filesystem;

const std::string header = "&EN\n#{\"Safe\"},(0x10203040),1,0,0\n";  // lines 1 and 2
const std::string oneFile = header + "\"a.txt\"-\"!:\\a.txt\"\n";       // its file on line 3
// Printed after a command-line message; that row expects exit code 2 rather than 1.
const std::string usage = "usage: makesis [-v] [-d dir] [--] <description.pkg> [<package.sis>]\n";

// The time limit handed to runWithin, so a run that keeps reading, for example from the endless
// link, ends the test instead of stalling the suite.
constexpr std::chrono::seconds hangGuard{10};
// 64 × 1024 kilobytes, or 64 MiB of peak memory.
constexpr long mostKilobytes = 64 * 1024;
// 16 << 20 = 16,777,216 bytes, the 16 MiB named in the refusal message; big.pkg is made one byte
// larger.
constexpr off_t largestDescription = 16 << 20;

std::string fileLines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "\"a.txt\"-\"!:\\a" + std::to_string(i) + ".txt\"\n";
    return lines;
}

struct RefusedRow {
    std::string name;
    std::string description;  // written as p.pkg
    std::vector<std::string> arguments;
    std::string message;      // the whole of standard error
    int exitCode = 1;
    friend void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }
};

class Refused : public ::testing::TestWithParam<RefusedRow> {};

// Every row gets the same folder (source, description, link, pipe, endless link and oversized
// description), so the snapshot checks that none of them changes, whichever one the row uses.
TEST_P(Refused, leavesEveryFileAsItWas) {
    MakesisFolder folder;
    folder.write("a.txt", "the only copy");
    folder.write("p.pkg", GetParam().description);
    // A relative link to a.txt; the row naming "LINK.TXT" expects it reported as link.txt and
    // traced to the source a.txt.
    fs::create_symlink("a.txt", folder.work() / "link.txt");
    ASSERT_EQ(::mkfifo((folder.work() / "pipe").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", folder.work() / "endless.pkg");
    // truncate extends the four-byte file to 16 MiB + 1 with zeros, so its length alone exceeds
    // the limit.
    ASSERT_EQ(::truncate(folder.write("big.pkg", "&EN\n").c_str(), largestDescription + 1), 0);
    // Taken after every input exists, so only changes made by the run itself can show up as
    // changed names.
    const FolderSnapshot before = snapshotOf(folder.work());

    MakesisRun run = folder.runWithin(hangGuard, GetParam().arguments);

    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.err, GetParam().message);
    // An empty list means no name in the folder was added, removed or altered by the refused run.
    EXPECT_EQ(changedNames(before, snapshotOf(folder.work())), std::vector<std::string>{});
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's own bookkeeping dwarfs the figure
    EXPECT_LT(run.peakKilobytes, mostKilobytes);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Refused,
    ::testing::Values(
        RefusedRow{"package_over_its_description", oneFile, {"p.pkg", "P.PKG"},
                   "p.pkg : error: the package \"p.pkg\" would overwrite the description\n"},
        RefusedRow{"package_over_a_source", oneFile, {"p.pkg", "a.txt"},
                   "p.pkg(3) : error: the package \"a.txt\" would overwrite the source \"a.txt\"\n"},
        RefusedRow{"package_over_a_link_to_a_source", oneFile, {"p.pkg", "LINK.TXT"},
                   "p.pkg(3) : error: the package \"link.txt\" would overwrite the source \"a.txt\"\n"},
        RefusedRow{"device_as_source", header + "\"/dev/urandom\"-\"!:\\r.bin\"\n", {"p.pkg"},
                   "p.pkg(3) : error: cannot read \"/dev/urandom\": it is not a regular file (a device, a pipe or "
                   "the like)\n"},
        RefusedRow{"pipe_as_source", oneFile + "\"pipe\"-\"!:\\p.bin\"\n", {"p.pkg"},
                   "p.pkg(4) : error: cannot read \"pipe\": it is not a regular file (a device, a pipe or the "
                   "like)\n"},
        RefusedRow{"description_linked_to_an_endless_device", oneFile, {"endless.pkg"},
                   "endless.pkg : error: cannot read the description: it is not a regular file (a device, a pipe "
                   "or the like)\n"},
        RefusedRow{"pipe_as_description", oneFile, {"pipe"},
                   "pipe : error: cannot read the description: it is not a regular file (a device, a pipe or the "
                   "like)\n"},
        RefusedRow{"description_larger_than_any_real_one", oneFile, {"big.pkg"},
                   "big.pkg : error: cannot read the description: it is larger than 16 MiB\n"},
        RefusedRow{"search_folder_option_without_a_folder", oneFile, {"p.pkg", "-d"},
                   "makesis: \"-d\" needs a folder after it\n" + usage, 2},
        RefusedRow{"one_record_too_many", header + fileLines(65536), {"p.pkg"},
                   "p.pkg(65538) : error: more than 65535 records (files, options and conditions)\n"},
        RefusedRow{"negative_major_version", "#{\"Safe\"},(0x10203040),-5,0,0\n", {"p.pkg"},
                   "p.pkg(1) : error: major version \"-5\" is negative\n"},
        RefusedRow{"negative_requisite_version", header + "(0x10000001),1,-1,0,{\"Needed\"}\n", {"p.pkg"},
                   "p.pkg(3) : error: minor version \"-1\" is negative\n"},
        RefusedRow{"language_listed_twice", "&EN,FR,EN\n#{\"A\",\"B\",\"C\"},(0x10203040),1,0,0\n", {"p.pkg"},
                   "p.pkg(1) : error: language \"EN\" is listed twice\n"},
        RefusedRow{"bytes_not_utf8_after_its_mark", "\xEF\xBB\xBF" + header + "\"a.txt\"-\"!:\\caf\xE9.txt\"\n",
                   {"p.pkg"}, "p.pkg(3) : error: bytes that are not characters in UTF-8\n"},
        RefusedRow{"bytes_not_in_the_code_page", header + "\n\"a.txt\"-\"!:\\caf\xE9.txt\"\n", {"p.pkg"},
                   "p.pkg(4) : error: bytes that are not characters in the code page UTF-8\n"}),
    RowName());

// 20,000 small files hold only their finished streams, not a working buffer each.
TEST(ManySources, stayUnderAHundredMegabytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own bookkeeping dwarfs the figure";
#endif
    // Each of the 20,000 sources is a separate short file under s/, listed under its own
    // destination f<i>, so the peak measures per-source overhead rather than file size.
    MakesisFolder folder;
    std::string description = header;
    for (int i = 0; i < 20000; ++i) {
        std::string name = "s/" + std::to_string(i) + ".txt";
        folder.write(name, "source number " + std::to_string(i) + " of twenty thousand\n");
        description += "\"" + name + "\"-\"!:\\f" + std::to_string(i) + ".txt\"\n";
    }
    folder.write("many.pkg", description);
    MakesisRun run = folder.run({"many.pkg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 100 × 1024 kilobytes, or 100 MiB.
    EXPECT_LT(run.peakKilobytes, 100 * 1024);
    // Stores the measured peak in the test report, so it can be seen even when the test passes.
    RecordProperty("peak_kilobytes", std::to_string(run.peakKilobytes));
}

}  // namespace
