// A folder owned by one claim at a time: made when missing and left empty, a second claim holds nothing
// while the first lasts, and a child started meanwhile does not keep the folder once the claim is given up.

#include "platform/core/folder_claim.h"
#include "platform/core/process.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(FolderClaim, isHeldByOneClaimAtATimeOnAFolderMadeWhenMissing) {
    TemporaryFolder folder;
    const fs::path claimed = folder.root() / "Temp" / "WorkDir";
    {
        platform::Expected<platform::FolderClaim> first = platform::claimFolder(claimed);
        ASSERT_TRUE(first.ok()) << first.error().reason;
        EXPECT_TRUE(first->held());
        EXPECT_TRUE(fs::is_directory(claimed));
        EXPECT_TRUE(fs::is_empty(claimed));
        platform::Expected<platform::FolderClaim> second = platform::claimFolder(claimed);
        ASSERT_TRUE(second.ok()) << second.error().reason;
        EXPECT_FALSE(second->held());
    }
    platform::Expected<platform::FolderClaim> again = platform::claimFolder(claimed);
    ASSERT_TRUE(again.ok()) << again.error().reason;
    EXPECT_TRUE(again->held());
}

TEST(FolderClaim, aChildStillRunningDoesNotKeepTheFolderOnceTheClaimIsGivenUp) {
    TemporaryFolder folder;
    const fs::path claimed = folder.root() / "work";
    platform::Expected<platform::FolderClaim> first = platform::claimFolder(claimed);
    ASSERT_TRUE(first.ok() && first->held());
    platform::RunOutcome child = platform::runAndWait(TEST_CHILD, "sleep 20000", folder.root(), 0ms);
    ASSERT_TRUE(child.stillRunning.has_value());
    first = platform::FolderClaim{};  // given up

    platform::Expected<platform::FolderClaim> next = platform::claimFolder(claimed);
    ASSERT_TRUE(next.ok()) << next.error().reason;
    EXPECT_TRUE(next->held());
    child.stillRunning->terminate();
}

TEST(FolderClaim, aFileInTheFoldersPlaceGivesTheReason) {
    TemporaryFolder folder;
    std::ofstream(folder.root() / "work") << "a file";
    const platform::Expected<platform::FolderClaim> claim = platform::claimFolder(folder.root() / "work");
    ASSERT_FALSE(claim.ok());
    EXPECT_EQ(claim.error().path, (folder.root() / "work").string());
    EXPECT_FALSE(claim.error().reason.empty());
}

}  // namespace
