#pragma once
// A folder reached through an open descriptor rather than through its name: what is done in it stays in
// that very folder, even when it is moved, removed or replaced under its name meanwhile. Names in it are
// found without regard to case, as Windows finds them (an exact spelling first).

#include "expected.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class HeldFolder {
public:
    HeldFolder() = default;  // holds nothing
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    ~HeldFolder();

    // The folder `path` names now; the reason when it cannot be opened (missing, not a folder, no right).
    static Expected<HeldFolder> open(const std::filesystem::path& path);

    bool held() const { return descriptor_ >= 0; }
    // Whether `path` names this very folder (the same device and inode), not only a folder of its name.
    bool isNamedBy(const std::filesystem::path& path) const;

    // A folder in this one (a link to a folder is followed, as a path would be).
    Expected<HeldFolder> subFolder(std::string_view name) const;
    // The names of the regular files and the links directly in it, in name order.
    std::vector<std::string> fileNames() const;
    std::optional<Error> deleteFile(std::string_view name) const;    // files only; read-only files are not deleted
    std::optional<Error> removeFolder(std::string_view name) const;  // an empty folder only

    // Removes this folder, empty, from under `path`, only while that entry is this very folder; a folder
    // put in its place, or a link, stays.
    std::optional<Error> removeFrom(const std::filesystem::path& path) const;

private:
    friend class FolderClaim;  // locks the descriptor itself
    explicit HeldFolder(int descriptor) : descriptor_(descriptor) {}

    // The entry's name as it stands in the folder: the exact spelling, else the first in name order that
    // differs only in case, else the name as given.
    std::string entryName(std::string_view name) const;

    int descriptor_ = -1;
};

}  // namespace platform
