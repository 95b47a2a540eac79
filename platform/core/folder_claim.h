#pragma once
// A folder owned by one running process at a time: the claim is a lock on the folder itself, which the
// system drops when the process ends, however it ends, so an owner that was killed leaves nothing behind
// that blocks the next claim, and the folder holds nothing but its own files. The claim holds the folder
// open, so its owner can tell it from a folder put under its name later and work in it alone.

#include "expected.h"
#include "held_folder.h"

#include <filesystem>
#include <utility>

namespace platform {

class FolderClaim {
public:
    FolderClaim() = default;  // holds nothing; the folder is given up when the claim ends

    bool held() const { return folder_.held(); }
    // The claimed folder itself, whatever stands under its name now.
    const HeldFolder& folder() const { return folder_; }

private:
    friend Expected<FolderClaim> claimFolder(const std::filesystem::path& folder);
    explicit FolderClaim(HeldFolder folder) : folder_(std::move(folder)) {}
    // Zero, or why the folder could not be locked (EWOULDBLOCK: another claim holds it).
    static int lock(const HeldFolder& folder);

    HeldFolder folder_;
};

// Creates the folder when missing (with every folder above it) and claims it for this process. A claim
// that holds nothing when another claim holds the folder, in this process or another; the reason when
// the folder cannot be made, opened or locked.
Expected<FolderClaim> claimFolder(const std::filesystem::path& folder);

}  // namespace platform
