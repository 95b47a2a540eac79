// A run that fails or is refused leaves every file as it was, byte for byte: no source or command file
// is overwritten by a target that names it (whatever the letter case, through links), no old target is
// deleted, and a command file without an end or larger than any real one is not read. Each ends in
// good time with little memory.

#include "bitmap/pixel_art.h"
#include "bmconv/bmconv_process.h"
#include "platform/bitmap/bmp.h"
#include "platform/temporary_folder.h"
#include "support/core/folder_snapshot.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>

namespace {

namespace fs = std::filesystem;
using testing_pixels::pictureOf;
using namespace std::string_literals;

// The time limit handed to runBmconv for every row. The endless device and the pipes in the table
// are inputs that a tool which began to read them would never finish.
constexpr std::chrono::seconds kHangGuard{10};
// 64 × 1024 = 65,536 kilobytes, that is 64 MiB. Each run's peak must stay under it, including the
// rows whose command file is endless or over 16 MiB.
constexpr long kMostKilobytes = 64 * 1024;
// 16 << 20 = 16,777,216 bytes, the "16 MiB" in the big.txt row's message. big.txt is grown to this
// size plus one byte.
constexpr std::uintmax_t kLargestCommandFile = 16 << 20;

// One table row. The name becomes the test's name through RowName. The arguments form the command
// line. The message is the expected standard error without its "bmconv: " prefix and its trailing
// newline.
struct RefusedRun {
    std::string name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
};

// Each row gets a fresh TemporaryFolder. Only work is snapshotted; scratch is handed to runBmconv
// and lies outside work.
class LeavesEveryFile : public ::testing::TestWithParam<RefusedRun> {
protected:
    fs::path work() const { return folder_.root() / "work"; }
    fs::path scratch() const { return folder_.root() / "scratch"; }

    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next file is made.
    void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(work() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
    }
    // Copies every byte of the string, an embedded NUL included.
    void writeText(const std::string& name, const std::string& text) const { writeBytes(name, {text.begin(), text.end()}); }

    TemporaryFolder folder_;
};

// Builds every file that any row names, so each row runs against the same folder.
TEST_P(LeavesEveryFile, beforeAndAfter) {
    fs::create_directories(work());
    fs::create_directories(scratch());
    writeBytes("a.bmp", platform::encodeBmp(pictureOf({"rg", "bw"})));
    writeBytes("good.bmp", platform::encodeBmp(pictureOf({"kw"})));
    writeBytes("pic.bmp", platform::encodeBmp(pictureOf({"rgb"})));
    writeBytes("pic-alpha.bmp", platform::encodeBmp(pictureOf({"kwk"})));
    // The link's target is relative, so it resolves against work and points at work/a.bmp.
    fs::create_symlink("a.bmp", work() / "link.bmp");
    // A second name for the same file as a.bmp. No comparison of names or paths can tell that they
    // are one file.
    fs::create_hard_link(work() / "a.bmp", work() / "hard.bmp");
    // Builds a real old.mbm with one bitmap. It is the old target that a failed pack must keep,
    // and the source of badtable.mbm.
    ASSERT_EQ(runBmconv(work(), {"old.mbm", "/c24good.bmp"}, scratch()).exitCode, 0);
    std::string table = textOfFile(work() / "old.mbm");
    table[16] = 4;  // the table's offset, inside the 20-byte header
    // The other three bytes are zeroed. Read low byte first, the four bytes then give 4 whatever
    // the old offset was, the offset the expected message names.
    table[17] = table[18] = table[19] = 0;
    writeBytes("badtable.mbm", {table.begin(), table.end()});
    // A command file with no end. Its row expects a refusal as "not a regular file", not a read.
    fs::create_symlink("/dev/zero", work() / "endless.txt");
    // No process opens these pipes for writing.
    ASSERT_EQ(::mkfifo((work() / "pipe.txt").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((work() / "pipe.bmp").c_str(), 0644), 0);
    fs::create_directory(work() / "dir.bmp");
    writeText("big.txt", "x.mbm /c24good.bmp\r\n");
    // Pads with zero bytes after the one line, leaving the file one byte over the limit.
    fs::resize_file(work() / "big.txt", kLargestCommandFile + 1);
    writeText("self.txt", "self.txt /c24good.bmp\r\n");
    // The target differs from the command file's name only in letter case.
    writeText("case.txt", "CASE.TXT /c24good.bmp\r\n");
    writeText("unself.txt", "/u old.mbm\r\nunself.txt\r\n");
    fs::copy_file(work() / "good.bmp", work() / "go");  // what a name cut at its NUL would pack
    // The s suffix keeps the NUL and what follows it. A plain literal turned into std::string
    // would stop at the NUL and write only "x.mbm\r\n/c24go".
    writeText("nul.txt", "x.mbm\r\n/c24go\0od.bmp\r\n"s);
    // Taken after every file exists, so only the run below can change what it records.
    const FolderSnapshot before = snapshotOf(work());

    const BmconvRun run = runBmconv(work(), GetParam().arguments, scratch(), kHangGuard);

    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    // The whole of standard error must be this one line.
    EXPECT_EQ(run.err, "bmconv: " + GetParam().message + "\n");
    // No name may be reported changed between the two snapshots.
    EXPECT_EQ(changedNames(before, snapshotOf(work())), std::vector<std::string>{});
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's own bookkeeping dwarfs the figure
    EXPECT_LT(run.peakKilobytes, kMostKilobytes);
#endif
}

// The exit codes by row group: 2 for a target naming a source or the command file, 3 for a picture
// that is missing or not a file, 4 for the bad table, 6 for a command file that cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Table, LeavesEveryFile,
    ::testing::Values(
        RefusedRun{"a failed pack keeps the old target", {"old.mbm", "/c24good.bmp", "/c24typo.bmp"}, 3,
                   "typo.bmp: no such file"},
        RefusedRun{"a failed pack into its only source", {"a.bmp", "/c24a.bmp", "/c24typo.bmp"}, 2,
                   "a.bmp: is the picture a.bmp to be packed; name a target of its own"},
        RefusedRun{"a pack into one of its sources", {"a.bmp", "/c24good.bmp", "/c24a.bmp"}, 2,
                   "a.bmp: is the picture a.bmp to be packed; name a target of its own"},
        RefusedRun{"a target in another letter case", {"A.BMP", "/c24a.bmp"}, 2,
                   "A.BMP: is the picture a.bmp to be packed; name a target of its own"},
        RefusedRun{"a target that links to a source", {"link.bmp", "/c24a.bmp"}, 2,
                   "link.bmp: is the picture a.bmp to be packed; name a target of its own"},
        RefusedRun{"a target that is a hard link of a source", {"hard.bmp", "/c24a.bmp"}, 2,
                   "hard.bmp: is the picture a.bmp to be packed; name a target of its own"},
        RefusedRun{"a target that is an alpha companion", {"pic-alpha.bmp", "/c32apic.bmp"}, 2,
                   "pic-alpha.bmp: is the picture pic-alpha.bmp to be packed; name a target of its own"},
        RefusedRun{"an unpacked picture over its source", {"/u", "old.mbm", "x.bmp", "OLD.MBM"}, 2,
                   "OLD.MBM: is the multi-bitmap file old.mbm being unpacked; name a picture of its own"},
        RefusedRun{"a listing of a table inside the header", {"/v", "badtable.mbm"}, 4,
                   "badtable.mbm: the bitmap table lies inside the file header (offset 4, header size 20)"},
        RefusedRun{"a command file linked to an endless device", {"endless.txt"}, 6,
                   "endless.txt: cannot be read: it is not a regular file (a device, a pipe or the like)"},
        RefusedRun{"a pipe as the command file", {"pipe.txt"}, 6,
                   "pipe.txt: cannot be read: it is not a regular file (a device, a pipe or the like)"},
        RefusedRun{"a command file larger than any real one", {"big.txt"}, 6,
                   "big.txt: cannot be read: it is larger than 16 MiB"},
        RefusedRun{"a pack into its own command file", {"self.txt"}, 2,
                   "self.txt: is the command file self.txt being run; name a target of its own"},
        RefusedRun{"a pack into its command file in another letter case", {"case.txt"}, 2,
                   "CASE.TXT: is the command file case.txt being run; name a target of its own"},
        RefusedRun{"an unpack into its own command file", {"unself.txt"}, 2,
                   "unself.txt: is the command file unself.txt being run; name a picture of its own"},
        RefusedRun{"a NUL inside a name of the command file", {"nul.txt"}, 6,
                   "nul.txt: line 2: a NUL byte inside \"/c24go\\0od.bmp\""},
        RefusedRun{"a picture that is a folder", {"x.mbm", "/c24dir.bmp"}, 3, "dir.bmp: is a folder, not a file"},
        RefusedRun{"a picture that is a pipe", {"x.mbm", "/c24pipe.bmp"}, 3, "pipe.bmp: is a pipe, not a file"}),
    test_support::RowName());

}  // namespace
