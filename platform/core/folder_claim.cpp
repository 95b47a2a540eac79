#include "platform/core/folder_claim.h"

#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace platform {
namespace {

// Between its opening and its lock the folder may be removed and made anew (its owner closing just as
// this process starts): the lock then holds a folder that no longer stands under the name, and the claim
// is made again on the one that does. A few rounds cover any real race.
constexpr int kClaimRounds = 8;

Error failure(const std::filesystem::path& folder, int code) { return {folder.string(), std::strerror(code)}; }

bool stillNamed(int descriptor, const std::filesystem::path& folder) {
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 && ::stat(folder.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

FolderClaim::FolderClaim(FolderClaim&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FolderClaim& FolderClaim::operator=(FolderClaim&& other) noexcept {
    if (this != &other) {
        if (held()) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FolderClaim::~FolderClaim() {
    if (held()) ::close(descriptor_);
}

Expected<FolderClaim> claimFolder(const std::filesystem::path& folder) {
    for (int round = 0; round < kClaimRounds; ++round) {
        if (std::optional<Error> error = createFolders(folder)) return *error;
        // Not inherited: a child left running (an editor) must not keep the folder once its parent ends.
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) return failure(folder, errno);
        FolderClaim claim(descriptor);
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            if (code == EWOULDBLOCK) return FolderClaim{};
            return failure(folder, code);
        }
        if (stillNamed(descriptor, folder)) return claim;
    }
    return Error{folder.string(), "the folder was replaced while it was being claimed"};
}

}  // namespace platform
