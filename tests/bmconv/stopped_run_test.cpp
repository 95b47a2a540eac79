// bmconv stopped from outside while it writes a multi-bitmap file: the old file stays byte for byte,
// nothing is left beside it, and the tool ends as the signal ends a process. It writes the whole file
// in one go once the pictures are packed, so it is held at the creation of its temporary file.

#include "platform/bitmap/bmp.h"
#include "platform/temporary_folder.h"
#include "support/core/folder_snapshot.h"
#include "support/core/noise_bytes.h"
#include "support/core/row_name.h"
#include "support/core/stopped_tool.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

namespace {

struct StopRow {
    std::string name;
    int signal;
};

class StoppedBmconv : public ::testing::TestWithParam<StopRow> {
protected:
    TemporaryFolder folder_;
};

TEST_P(StoppedBmconv, keepsTheOldFileAndLeavesNothingBeside) {
    const std::filesystem::path work = folder_.root();
    const auto picture = platform::encodeBmp(test_support::noisePicture(1024, 1024, 1));
    std::ofstream(work / "big.bmp", std::ios::binary).write(reinterpret_cast<const char*>(picture.data()),
                                                              static_cast<std::streamsize>(picture.size()));
    std::ofstream(work / "out.mbm", std::ios::binary) << "the old multi-bitmap file";
    const FolderSnapshot before = snapshotOf(work);

    const auto stopped = test_support::stopWhileWriting({BMCONV_EXECUTABLE, "out.mbm", "/c24big.bmp"}, work,
                                                        GetParam().signal, test_support::StopPoint::atTheTemporarysCreation);
    if (!stopped) GTEST_SKIP() << "holding a file's creation (fanotify) needs root";

    EXPECT_TRUE(stopped->signalled);
    EXPECT_TRUE(WIFSIGNALED(stopped->status) && WTERMSIG(stopped->status) == GetParam().signal)
        << "wait status " << stopped->status;
    EXPECT_EQ(changedNames(before, snapshotOf(work)), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, StoppedBmconv,
                         ::testing::Values(StopRow{"sigint", SIGINT}, StopRow{"sigterm", SIGTERM}, StopRow{"sighup", SIGHUP}),
                         test_support::RowName());

}  // namespace
