// Copies, moves across file systems and whole-file writes onto a disk that runs out of room: the file
// that stood there keeps its bytes and nothing is left beside it. Shown by a file size limit in a child
// of the test, and by a small tmpfs where the test may mount one. Then names as long as a file system
// takes, which the temporary name beside them must not make too long.

#include "platform/core/files.h"
#include "support/core/file_content.h"
#include "support/core/folder_snapshot.h"
#include "support/core/long_names.h"
#include "support/core/row_name.h"
#include "support/core/small_file_system.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using test_support::RowName;
using test_support::SmallFileSystem;

enum class Operation { copyFile, moveFileAcross, writeWholeFile, writeFileAtomic };

const std::string kNewBytes(512 * 1024, 'n');    // more than either room below takes
const std::string kEarlierBytes(16 * 1024, 'o');  // what stood there before
constexpr rlim_t kFileSizeLimit = 64 * 1024;
constexpr std::uint64_t kSmallFileSystem = 256 * 1024;

std::optional<platform::Error> perform(Operation operation, const fs::path& source, const fs::path& target) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(kNewBytes.data()), kNewBytes.size());
    switch (operation) {
    case Operation::copyFile: return platform::copyFile(source, target, false);
    case Operation::moveFileAcross: return platform::moveFile(source, target);
    case Operation::writeWholeFile: return platform::writeWholeFile(target, bytes);
    case Operation::writeFileAtomic: return platform::writeFileAtomic(target, bytes);
    }
    return std::nullopt;
}

// Moves never replace a file, so a move goes to a new name beside the earlier file.
fs::path targetIn(const fs::path& folder, Operation operation, const std::string& earlier) {
    return folder / (operation == Operation::moveFileAcross ? "moved.sis" : earlier);
}

// What a write onto a full disk did, in words: whom the error names and why, and whether the target's
// folder and the source are byte for byte as before.
std::string fullDiskOutcome(Operation operation, const fs::path& source, const fs::path& folder) {
    const FolderSnapshot folderBefore = snapshotOf(folder);
    const FolderSnapshot sourceBefore = snapshotOf(source.parent_path());
    const fs::path target = targetIn(folder, operation, "earlier.sis");
    const auto error = perform(operation, source, target);
    std::string seen = "written";
    if (error) seen = (error->path == target.string() ? "the target" : error->path) + ": " + error->reason;
    seen += snapshotOf(folder) == folderBefore ? "; the folder as before" : "; the folder changed";
    seen += snapshotOf(source.parent_path()) == sourceBefore ? "; the source as before" : "; the source changed";
    return seen;
}

std::string expectedOutcome(const std::string& reason) {
    return "the target: " + reason + "; the folder as before; the source as before";
}

// Ends the child with 0 when the write under the limit did what `expected` says (printed either way).
[[noreturn]] void underAFileSizeLimit(Operation operation, const fs::path& source, const fs::path& folder) {
    test_support::limitFileSizesTo(kFileSizeLimit);
    const std::string seen = fullDiskOutcome(operation, source, folder);
    std::fprintf(stderr, "%s\n", seen.c_str());
    std::_Exit(seen == expectedOutcome("File too large") ? 0 : 1);
}

void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

enum class Room { fileSizeLimit, smallFileSystem };

struct FullDiskRow {
    std::string name;
    Operation operation;
    Room room;
};

class OntoAFullDisk : public ::testing::TestWithParam<FullDiskRow> {
protected:
    TemporaryFolder home_;
};

TEST_P(OntoAFullDisk, theEarlierFileKeepsItsBytesAndNothingIsLeftBeside) {
    const fs::path source = home_.root() / "source" / "new.sis";
    write(source, kNewBytes);
    if (GetParam().room == Room::fileSizeLimit) {
        // A move within one file system is a rename; a limit on file sizes shows only copies and writes.
        ASSERT_NE(GetParam().operation, Operation::moveFileAcross);
        const fs::path folder = home_.root() / "out";
        write(folder / "earlier.sis", kEarlierBytes);
        EXPECT_EXIT(underAFileSizeLimit(GetParam().operation, source, folder), ::testing::ExitedWithCode(0), "");
        return;
    }
    SmallFileSystem small(kSmallFileSystem);
    if (!small.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    write(small.root() / "earlier.sis", kEarlierBytes);
    EXPECT_EQ(fullDiskOutcome(GetParam().operation, source, small.root()), expectedOutcome("No space left on device"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OntoAFullDisk,
    ::testing::Values(
        FullDiskRow{"a_copy_under_a_file_size_limit", Operation::copyFile, Room::fileSizeLimit},
        FullDiskRow{"a_whole_file_write_under_a_file_size_limit", Operation::writeWholeFile, Room::fileSizeLimit},
        FullDiskRow{"a_copy_onto_a_full_tmpfs", Operation::copyFile, Room::smallFileSystem},
        FullDiskRow{"a_move_from_another_file_system_onto_a_full_tmpfs", Operation::moveFileAcross, Room::smallFileSystem},
        FullDiskRow{"a_whole_file_write_onto_a_full_tmpfs", Operation::writeWholeFile, Room::smallFileSystem}),
    RowName());

struct LongNameRow {
    std::string name;
    Operation operation;
    std::size_t bytes;
};

class UnderALongName : public ::testing::TestWithParam<LongNameRow> {
protected:
    TemporaryFolder home_;
};

TEST_P(UnderALongName, theFileIsWrittenAndStandsAloneInItsFolder) {
    const std::string name = test_support::cyrillicName(GetParam().bytes, ".sis");
    ASSERT_EQ(name.size(), GetParam().bytes);
    const fs::path source = home_.root() / "source" / "new.sis";
    write(source, kNewBytes);
    std::unique_ptr<SmallFileSystem> otherFileSystem;
    fs::path folder = home_.root() / "out";
    if (GetParam().operation == Operation::moveFileAcross) {
        otherFileSystem = std::make_unique<SmallFileSystem>(4 * kSmallFileSystem);
        if (!otherFileSystem->mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
        folder = otherFileSystem->root();
    } else {
        write(folder / name, kEarlierBytes);
    }
    const fs::path target = folder / name;
    const auto error = perform(GetParam().operation, source, target);
    EXPECT_FALSE(error) << error->path << ": " << error->reason;
    EXPECT_EQ(snapshotOf(folder), (FolderSnapshot{{name, kNewBytes}}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnderALongName,
    ::testing::Values(LongNameRow{"a_copy_of_246_bytes", Operation::copyFile, 246},
                      LongNameRow{"a_copy_of_255_bytes", Operation::copyFile, 255},
                      LongNameRow{"a_move_across_of_246_bytes", Operation::moveFileAcross, 246},
                      LongNameRow{"a_move_across_of_255_bytes", Operation::moveFileAcross, 255},
                      LongNameRow{"a_whole_file_write_of_246_bytes", Operation::writeWholeFile, 246},
                      LongNameRow{"a_whole_file_write_of_255_bytes", Operation::writeWholeFile, 255},
                      LongNameRow{"an_atomic_write_of_246_bytes", Operation::writeFileAtomic, 246},
                      LongNameRow{"an_atomic_write_of_255_bytes", Operation::writeFileAtomic, 255}),
    RowName());

}  // namespace
