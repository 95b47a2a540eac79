#pragma once
// "Extract to folder": every list item's temporary copy copied to its install path below a chosen
// folder. Nothing is ever written outside that folder, through a symbolic link standing in it neither.

#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pakvue {

enum class ExtractOutcome {
    Copied,
    LeavesFolder,       // the install path or a link already standing in the folder leads outside it
    FolderNotCreated,
    CopyFailed,         // the temporary copy is missing, or the target cannot be written
    SameTargetAsEarlier,  // an earlier item of the run was extracted to the same file, letter case aside
};

// What became of one item, with the system's reason when its copy failed.
struct ExtractResult {
    ExtractResult(ExtractOutcome kind, std::string systemReason = {})
        : outcome(kind), reason(std::move(systemReason)) {}
    friend bool operator==(const ExtractResult&, const ExtractResult&) = default;

    ExtractOutcome outcome;
    std::string reason;
};

struct ExtractItem {
    std::string text;      // the list item's text: its install path
    std::string copyName;  // its copy in the temporary folder
};

// Items from the top of the list to the bottom; a failed item is skipped and the next one follows. The
// outcomes stand in the items' order; there are none when the chosen folder is not an existing folder.
std::vector<ExtractResult> extractToFolder(std::span<const ExtractItem> items,
                                           const std::filesystem::path& temporaryFolder,
                                           const std::filesystem::path& chosenFolder);

// The one message after a run that skipped files: each skipped item and why; empty when none was.
std::string skippedFilesMessage(std::span<const ExtractItem> items, std::span<const ExtractResult> outcomes);

}  // namespace pakvue
