// A run that fails or is refused leaves every file as it was, byte for byte: no source is overwritten
// by a target that names it (whatever the letter case, through links), and no old target is deleted.

#include "bitmap/pixel_art.h"
#include "bmconv/bmconv_process.h"
#include "platform/bitmap/bmp.h"
#include "platform/temporary_folder.h"
#include "support/core/folder_snapshot.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using testing_pixels::pictureOf;

struct RefusedRun {
    std::string name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
};

class LeavesEveryFile : public ::testing::TestWithParam<RefusedRun> {
protected:
    fs::path work() const { return folder_.root() / "work"; }
    fs::path scratch() const { return folder_.root() / "scratch"; }

    void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(work() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
    }

    TemporaryFolder folder_;
};

TEST_P(LeavesEveryFile, beforeAndAfter) {
    fs::create_directories(work());
    fs::create_directories(scratch());
    writeBytes("a.bmp", platform::encodeBmp(pictureOf({"rg", "bw"})));
    writeBytes("good.bmp", platform::encodeBmp(pictureOf({"kw"})));
    writeBytes("pic.bmp", platform::encodeBmp(pictureOf({"rgb"})));
    writeBytes("pic-alpha.bmp", platform::encodeBmp(pictureOf({"kwk"})));
    fs::create_symlink("a.bmp", work() / "link.bmp");
    fs::create_hard_link(work() / "a.bmp", work() / "hard.bmp");
    ASSERT_EQ(runBmconv(work(), {"old.mbm", "/c24good.bmp"}, scratch()).exitCode, 0);
    std::string table = textOfFile(work() / "old.mbm");
    table[16] = 4;  // the table's offset, inside the 20-byte header
    table[17] = table[18] = table[19] = 0;
    writeBytes("badtable.mbm", {table.begin(), table.end()});
    const FolderSnapshot before = snapshotOf(work());

    const BmconvRun run = runBmconv(work(), GetParam().arguments, scratch());

    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.err, "bmconv: " + GetParam().message + "\n");
    EXPECT_EQ(snapshotOf(work()), before);
}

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
                   "badtable.mbm: the bitmap table lies inside the file header (offset 4, header size 20)"}),
    test_support::RowName());

}  // namespace
