// Copies, moves across file systems and whole-file writes onto a disk that runs out of room: the file
// that stood there keeps its bytes and nothing is left beside it. Shown by a file size limit in a child
// of the test, and by a small tmpfs where the test may mount one. Then names as long as a file system
// takes, which the temporary name beside them must not make too long. Then what a replaced file keeps
// (mode, ACL, extended attributes, owner), and the refusal of a file its writer may not write, shown by
// a child that drops to an unprivileged user where the test runs as root.

#include "platform/core/files.h"
#include "support/core/file_content.h"
#include "support/core/folder_snapshot.h"
#include "support/core/long_names.h"
#include "support/core/row_name.h"
#include "support/core/small_file_system.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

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

namespace {

// An ACL as the system keeps it in the attribute "system.posix_acl_access": a version, then entries
// of tag, permissions and id, sorted by tag.
enum AclTag : std::uint16_t { aclOwner = 0x01, aclUser = 0x02, aclGroup = 0x04, aclMask = 0x10, aclOther = 0x20 };
constexpr std::uint32_t kNoId = 0xFFFFFFFF;
constexpr char kAclAttribute[] = "system.posix_acl_access";
constexpr char kDefaultAclAttribute[] = "system.posix_acl_default";
constexpr char kNoteAttribute[] = "user.note";
constexpr uid_t kOtherUser = 4321;      // the owner of another user's file: any id will do for root
constexpr uid_t kUnprivileged = 65534;  // the writer who may not write it

struct AclEntry {
    AclTag tag;
    std::uint16_t permissions;
    std::uint32_t id = kNoId;
};

std::string aclBytes(const std::vector<AclEntry>& entries) {
    std::string bytes;
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
    };
    put(2, 4);
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return bytes;
}

// The owner may write, its group and a named user may read; the mask would let the group write, so a
// replacement that drops the ACL hands the group a right it did not have.
const std::string kPrivateAcl = aclBytes({{aclOwner, 6}, {aclUser, 4, kUnprivileged}, {aclGroup, 4}, {aclMask, 6}, {aclOther, 0}});
const std::string kDefaultAcl = aclBytes({{aclOwner, 7}, {aclUser, 7, kUnprivileged}, {aclGroup, 7}, {aclMask, 7}, {aclOther, 5}});

std::string attributeOf(const fs::path& file, const char* name) {
    char value[4096];
    const ssize_t size = ::getxattr(file.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("none") : std::string(value, static_cast<std::size_t>(size));
}

void setAttribute(const fs::path& file, const char* name, const std::string& value) {
    if (::setxattr(file.c_str(), name, value.data(), value.size(), 0) != 0)
        throw std::runtime_error(std::string(name) + ": " + std::strerror(errno));
}

// What a replacement must keep of the file it replaces.
struct Kept {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    std::string acl;
    std::string note;
    bool operator==(const Kept&) const = default;
};

void PrintTo(const Kept& kept, std::ostream* out) {
    *out << "mode " << std::oct << kept.mode << std::dec << ", owner " << kept.owner << ":" << kept.group
         << ", ACL of " << kept.acl.size() << " bytes, note \"" << kept.note << "\"";
}

Kept keptOf(const fs::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return {static_cast<mode_t>(info.st_mode & 07777), info.st_uid, info.st_gid, attributeOf(file, kAclAttribute),
            attributeOf(file, kNoteAttribute)};
}

enum class Replacement { copyFile, writeWholeFile, toolWrite };

// A tool's write: the body first, the head filled in last.
std::optional<platform::Error> replace(Replacement how, const fs::path& source, const fs::path& target) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(kNewBytes.data()), kNewBytes.size());
    switch (how) {
    case Replacement::copyFile: return platform::copyFile(source, target, false);
    case Replacement::writeWholeFile: return platform::writeWholeFile(target, bytes);
    case Replacement::toolWrite: {
        platform::AtomicFile out(target);
        out.writeAt(16, bytes.subspan(16));
        out.writeAt(0, bytes.first(16));
        return out.commit();
    }
    }
    return std::nullopt;
}

enum class OldFile {
    privateWithAclAndNote,
    script,
    withoutAclBelowADefaultAcl,
    withASecondName,
    anotherUsersSetGroupIdProgram,
    anotherUsersReadableFile,
    anotherUsersGroupWritableSetIdProgram,
};

enum class Writer { thisProcess, anUnprivilegedUser };

// Kept as it was, refused, or kept but owned by the writer who may not give it to its owner (and then
// no longer run as that owner).
enum class Outcome { kept, refused, ownedByTheWriter };

struct Row {
    std::string name;
    OldFile old;
    Replacement how;
    Writer writer = Writer::thisProcess;
    Outcome outcome = Outcome::kept;
};

bool needsRoot(const Row& row) {
    return row.writer == Writer::anUnprivilegedUser || row.old == OldFile::anotherUsersSetGroupIdProgram;
}

Kept expectedAfter(const Row& row, Kept before) {
    if (row.outcome == Outcome::ownedByTheWriter) {
        before.owner = kUnprivileged;
        before.mode &= ~S_ISUID;
    }
    return before;
}

// The old file as the row describes it, in a folder of its own.
void prepare(OldFile old, const fs::path& target) {
    std::ofstream(target, std::ios::binary) << kEarlierBytes;
    switch (old) {
    case OldFile::privateWithAclAndNote:
        fs::permissions(target, static_cast<fs::perms>(0600));
        setAttribute(target, kAclAttribute, kPrivateAcl);
        setAttribute(target, kNoteAttribute, "kept");
        break;
    case OldFile::script: fs::permissions(target, static_cast<fs::perms>(0755)); break;
    case OldFile::withoutAclBelowADefaultAcl:
        setAttribute(target.parent_path(), kDefaultAclAttribute, kDefaultAcl);
        fs::remove(target);
        std::ofstream(target, std::ios::binary) << kEarlierBytes;
        ::removexattr(target.c_str(), kAclAttribute);
        fs::permissions(target, static_cast<fs::perms>(0640));
        break;
    case OldFile::withASecondName:
        fs::permissions(target, static_cast<fs::perms>(0604));
        fs::create_hard_link(target, target.parent_path() / "second name.sis");
        break;
    case OldFile::anotherUsersSetGroupIdProgram:
        ::chown(target.c_str(), kOtherUser, kOtherUser);
        fs::permissions(target, static_cast<fs::perms>(02750));
        break;
    case OldFile::anotherUsersReadableFile:
        ::chown(target.c_str(), kOtherUser, kOtherUser);
        fs::permissions(target, static_cast<fs::perms>(0644));
        fs::permissions(target.parent_path(), static_cast<fs::perms>(0777));
        break;
    case OldFile::anotherUsersGroupWritableSetIdProgram:
        ::chown(target.c_str(), kOtherUser, kUnprivileged);
        fs::permissions(target, static_cast<fs::perms>(06775));
        fs::permissions(target.parent_path(), static_cast<fs::perms>(0777));
        break;
    }
}

// Ends the child with 0 when the write as the unprivileged user was refused for want of the right, or
// went through where the row expects it to.
[[noreturn]] void asTheUnprivilegedUser(const Row& row, const fs::path& source, const fs::path& target) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivileged) != 0 || ::setuid(kUnprivileged) != 0) std::_Exit(2);
    const auto error = replace(row.how, source, target);
    const std::string seen = error ? error->path + ": " + error->reason : "written";
    std::fprintf(stderr, "%s\n", seen.c_str());
    std::_Exit(seen == (row.outcome == Outcome::refused ? target.string() + ": Permission denied" : "written") ? 0 : 1);
}

class Replaced : public ::testing::TestWithParam<Row> {
protected:
    TemporaryFolder home_;
};

TEST_P(Replaced, keepsWhatItWasOrIsRefused) {
    const Row& row = GetParam();
    if (needsRoot(row) && ::geteuid() != 0) GTEST_SKIP() << "giving a file another owner needs root";
    // The unprivileged writer reaches the folders; the source is readable by all, with a mode of its own.
    fs::permissions(home_.root(), static_cast<fs::perms>(0755));
    const fs::path source = home_.root() / "source" / "new.sis";
    write(source, kNewBytes);
    fs::permissions(source.parent_path(), static_cast<fs::perms>(0755));
    fs::permissions(source, static_cast<fs::perms>(0664));
    const fs::path folder = home_.root() / "out";
    fs::create_directories(folder);
    const fs::path target = folder / "earlier.sis";
    try {
        prepare(row.old, target);
    } catch (const std::runtime_error& unsupported) {
        GTEST_SKIP() << "this file system keeps no such attribute: " << unsupported.what();
    }
    const Kept before = keptOf(target);
    FolderSnapshot expected = snapshotOf(folder);

    if (row.writer == Writer::anUnprivilegedUser) {
        EXPECT_EXIT(asTheUnprivilegedUser(row, source, target), ::testing::ExitedWithCode(0), "");
    } else {
        const auto error = replace(row.how, source, target);
        ASSERT_FALSE(error) << error->path << ": " << error->reason;
    }
    if (row.outcome != Outcome::refused) expected["earlier.sis"] = kNewBytes;
    EXPECT_EQ(keptOf(target), expectedAfter(row, before));
    EXPECT_EQ(changedNames(expected, snapshotOf(folder)), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Replaced,
    ::testing::Values(
        Row{"a private file with an ACL entry and a note copied over", OldFile::privateWithAclAndNote, Replacement::copyFile},
        Row{"a private file with an ACL entry and a note written whole", OldFile::privateWithAclAndNote, Replacement::writeWholeFile},
        Row{"a private file with an ACL entry and a note written by a tool", OldFile::privateWithAclAndNote, Replacement::toolWrite},
        Row{"a script copied over", OldFile::script, Replacement::copyFile},
        Row{"a script written whole", OldFile::script, Replacement::writeWholeFile},
        Row{"a file without an ACL below a default ACL copied over", OldFile::withoutAclBelowADefaultAcl, Replacement::copyFile},
        Row{"a file with a second name copied over, the second keeping the old bytes", OldFile::withASecondName, Replacement::copyFile},
        Row{"another user's set-group-id program copied over by root", OldFile::anotherUsersSetGroupIdProgram, Replacement::copyFile},
        Row{"another user's set-group-id program written by a tool as root", OldFile::anotherUsersSetGroupIdProgram, Replacement::toolWrite},
        Row{"another user's file copied over by a user who may not write it", OldFile::anotherUsersReadableFile,
            Replacement::copyFile, Writer::anUnprivilegedUser, Outcome::refused},
        Row{"another user's file written whole by a user who may not write it", OldFile::anotherUsersReadableFile,
            Replacement::writeWholeFile, Writer::anUnprivilegedUser, Outcome::refused},
        Row{"another user's file written by a tool as a user who may not write it", OldFile::anotherUsersReadableFile,
            Replacement::toolWrite, Writer::anUnprivilegedUser, Outcome::refused},
        Row{"another user's set-user-id program written by a tool as a user of its group", OldFile::anotherUsersGroupWritableSetIdProgram,
            Replacement::toolWrite, Writer::anUnprivilegedUser, Outcome::ownedByTheWriter}),
    RowName());

// A new file is made as before: a copy takes its source's permissions.
TEST(ANewFile, copiedTakesItsSourcesPermissions) {
    TemporaryFolder home;
    const fs::path source = home.root() / "source" / "run.sh";
    write(source, kEarlierBytes);
    fs::permissions(source, static_cast<fs::perms>(0750));
    const fs::path target = home.root() / "out" / "run.sh";
    fs::create_directories(target.parent_path());
    ASSERT_FALSE(platform::copyFile(source, target, false));
    EXPECT_EQ(keptOf(target).mode, mode_t{0750});
}

// The old file removed while its replacement is written: the new one stands all the same, with the mode
// the old one had when the write began.
TEST(AnOldFileRemovedMeanwhile, isReplacedAllTheSame) {
    TemporaryFolder home;
    const fs::path target = home.root() / "out" / "earlier.sis";
    write(target, kEarlierBytes);
    fs::permissions(target, static_cast<fs::perms>(0640));
    platform::AtomicFile out(target);
    fs::remove(target);
    out.writeAt(0, std::span(reinterpret_cast<const std::uint8_t*>(kNewBytes.data()), kNewBytes.size()));
    const auto error = out.commit();
    ASSERT_FALSE(error) << error->path << ": " << error->reason;
    EXPECT_EQ(snapshotOf(target.parent_path()), (FolderSnapshot{{"earlier.sis", kNewBytes}}));
    EXPECT_EQ(keptOf(target).mode, mode_t{0640});
}

}  // namespace
