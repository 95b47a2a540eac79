#include "platform/core/folder_claim.h"

#include "platform/core/files.h"

#include <sys/file.h>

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

}  // namespace

int FolderClaim::lock(const HeldFolder& folder) {
    return ::flock(folder.descriptor_, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

Expected<FolderClaim> claimFolder(const std::filesystem::path& folder) {
    for (int round = 0; round < kClaimRounds; ++round) {
        if (std::optional<Error> error = createFolders(folder)) return *error;
        Expected<HeldFolder> opened = HeldFolder::open(folder);
        if (!opened) return opened.error();
        if (const int code = FolderClaim::lock(*opened); code != 0) {
            if (code == EWOULDBLOCK) return FolderClaim{};
            return Error{folder.string(), std::strerror(code)};
        }
        if (opened->isNamedBy(folder)) return FolderClaim(std::move(*opened));
    }
    return Error{folder.string(), "the folder was replaced while it was being claimed"};
}

}  // namespace platform
