#pragma once
// A mark kept on a folder itself, in an extended attribute, so the folder holds nothing but its files.
// Pakvue marks its temporary folder with each open that fills it, and marks it again when that open has
// written everything it will; Glimra's theme load reads the mark to know when to stop waiting.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct FolderMark {
    std::string open;       // which open filled the folder
    bool finished = false;  // that open writes nothing more

    bool operator==(const FolderMark&) const = default;
};

// Nothing when the folder carries no mark or its file system keeps none.
std::optional<FolderMark> readFolderMark(const std::filesystem::path& folder);

// A file system without extended attributes keeps no mark.
void writeFolderMark(const std::filesystem::path& folder, const FolderMark& mark);

// Whether the folder's file system keeps marks at all.
bool keepsFolderMarks(const std::filesystem::path& folder);

}  // namespace platform
