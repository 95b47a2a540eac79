#pragma once
// A folder owned by one running process at a time: the claim is a lock on the folder itself, which the
// system drops when the process ends, however it ends, so an owner that was killed leaves nothing behind
// that blocks the next claim, and the folder holds nothing but its own files.

#include "expected.h"

#include <filesystem>

namespace platform {

class FolderClaim {
public:
    FolderClaim() = default;  // holds nothing
    FolderClaim(FolderClaim&& other) noexcept;
    FolderClaim& operator=(FolderClaim&& other) noexcept;
    ~FolderClaim();  // gives the folder up

    bool held() const { return descriptor_ >= 0; }

private:
    friend Expected<FolderClaim> claimFolder(const std::filesystem::path& folder);
    explicit FolderClaim(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

// Creates the folder when missing (with every folder above it) and claims it for this process. A claim
// that holds nothing when another claim holds the folder, in this process or another; the reason when
// the folder cannot be made, opened or locked.
Expected<FolderClaim> claimFolder(const std::filesystem::path& folder);

}  // namespace platform
