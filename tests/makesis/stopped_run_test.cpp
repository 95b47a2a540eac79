// makesis stopped from outside while it writes a package: the old package stays byte for byte, nothing
// is left beside it, and the tool ends as the signal ends a process. Once held at the creation of its
// temporary file (an early Ctrl-C: nothing compressed yet), once while it compresses a large input.

#include "makesis_folder.h"
#include "support/core/folder_snapshot.h"
#include "support/core/noise_bytes.h"
#include "support/core/row_name.h"
#include "support/core/stopped_tool.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

namespace {

using test_support::StopPoint;

struct StopRow {
    std::string name;
    int signal;
    StopPoint point;
};

// Incompressible, so its compression outlasts the test's look at the folder by far.
const std::string kLargeInput = test_support::noiseBytes(8 << 20, 1);

class StoppedMakesis : public ::testing::TestWithParam<StopRow> {};

TEST_P(StoppedMakesis, keepsTheOldPackageAndLeavesNothingBeside) {
    MakesisFolder folder;
    folder.write("big.bin", kLargeInput);
    folder.write("p.pkg", "&EN\n#{\"Big\"},(0x10000001),1,0,0\n\"big.bin\"-\"!:\\big.bin\"\n");
    folder.write("out.sis", "the old package");
    const FolderSnapshot before = snapshotOf(folder.work());

    const auto stopped =
        test_support::stopWhileWriting({MAKESIS_EXECUTABLE, "p.pkg", "out.sis"}, folder.work(), GetParam().signal, GetParam().point);
    if (!stopped) GTEST_SKIP() << "holding a file's creation (fanotify) needs root";

    EXPECT_TRUE(stopped->signalled);
    EXPECT_TRUE(WIFSIGNALED(stopped->status) && WTERMSIG(stopped->status) == GetParam().signal)
        << "wait status " << stopped->status;
    EXPECT_EQ(changedNames(before, snapshotOf(folder.work())), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoppedMakesis,
    ::testing::Values(StopRow{"sigint_as_its_temporary_file_comes", SIGINT, StopPoint::atTheTemporarysCreation},
                      StopRow{"sigterm_as_its_temporary_file_comes", SIGTERM, StopPoint::atTheTemporarysCreation},
                      StopRow{"sighup_as_its_temporary_file_comes", SIGHUP, StopPoint::atTheTemporarysCreation},
                      StopRow{"sigint_while_it_compresses", SIGINT, StopPoint::whileTheTemporaryStands},
                      StopRow{"sigterm_while_it_compresses", SIGTERM, StopPoint::whileTheTemporaryStands}),
    test_support::RowName());

}  // namespace
