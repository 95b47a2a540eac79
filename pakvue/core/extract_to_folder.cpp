#include "pakvue/core/extract_to_folder.h"

#include "pakvue/core/extract_target.h"
#include "pakvue/core/safe_file_name.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>

namespace pakvue {
namespace {

namespace fs = std::filesystem;

constexpr char kSkippedFilesHeading[] = "These files were not extracted:";

const char* reasonOf(ExtractOutcome outcome) {
    switch (outcome) {
    case ExtractOutcome::Copied: return nullptr;
    case ExtractOutcome::LeavesFolder: return "its install path leads outside the chosen folder";
    case ExtractOutcome::FolderNotCreated: return "its folder cannot be created";
    case ExtractOutcome::CopyFailed: return "its temporary copy cannot be copied there";
    case ExtractOutcome::SameTargetAsEarlier:
        return "another file of the package was extracted under the same name, letter case aside";
    }
    return nullptr;
}

bool isWithin(const fs::path& path, const fs::path& folder) {
    const auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end();
}

// The target path, spelled as the folders already standing there are (found without case, as the
// file calls find them), or nothing when one of them is a link that leads outside `base` or nowhere.
// `base` is canonical; parts that do not exist yet will be created inside the last one that does.
std::optional<fs::path> targetInside(const fs::path& base, const ExtractTarget& target) {
    std::vector<std::string> components = target.folders;
    components.push_back(target.fileName);
    fs::path current = base;
    for (auto component = components.begin(); component != components.end(); ++component) {
        // A link counts as standing there even when it leads nowhere.
        const auto found = platform::findIgnoringCase(current / *component);
        if (!found) {
            for (; component != components.end(); ++component) {
                current /= *component;
            }
            return current;
        }
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(*found, error))) {
            const fs::path resolved = fs::canonical(*found, error);
            if (error || !isWithin(resolved, base)) {
                return std::nullopt;
            }
            current = resolved;
        } else {
            current = *found;
        }
    }
    return current;
}

// `extracted`: the files this run has written. A later item that finds one of them (the lookups ignore
// case) would replace it, and the earlier file's bytes would be gone.
ExtractResult extractOne(const ExtractItem& item, const fs::path& temporaryFolder, const fs::path& base,
                         std::set<fs::path>& extracted) {
    const auto target = extractTargetOf(item.text);
    if (!target) {
        return ExtractOutcome::LeavesFolder;
    }
    const auto destination = targetInside(base, *target);
    if (!destination) {
        return ExtractOutcome::LeavesFolder;
    }
    if (extracted.contains(*destination)) {
        return ExtractOutcome::SameTargetAsEarlier;
    }
    const fs::path folder = destination->parent_path();
    if (!platform::folderExists(folder) && platform::createFolders(folder)) {
        return ExtractOutcome::FolderNotCreated;
    }
    if (!isSafeFileName(item.copyName)) {
        return ExtractOutcome::CopyFailed;
    }
    if (auto failed = platform::copyFile(temporaryFolder / item.copyName, *destination, false)) {
        return {ExtractOutcome::CopyFailed, failed->reason};
    }
    extracted.insert(*destination);
    return ExtractOutcome::Copied;
}

}  // namespace

std::vector<ExtractResult> extractToFolder(std::span<const ExtractItem> items,
                                           const fs::path& temporaryFolder, const fs::path& chosenFolder) {
    std::vector<ExtractResult> outcomes;
    const auto chosen = platform::findIgnoringCase(chosenFolder);
    std::error_code error;
    if (!chosen || !fs::is_directory(*chosen, error)) {
        return outcomes;
    }
    const fs::path base = fs::canonical(*chosen, error);
    if (error) {
        return outcomes;
    }
    outcomes.reserve(items.size());
    std::set<fs::path> extracted;
    for (const ExtractItem& item : items) {
        outcomes.push_back(extractOne(item, temporaryFolder, base, extracted));
    }
    return outcomes;
}

std::string skippedFilesMessage(std::span<const ExtractItem> items, std::span<const ExtractResult> outcomes) {
    std::string lines;
    for (std::size_t index = 0; index < outcomes.size() && index < items.size(); ++index) {
        const char* reason = reasonOf(outcomes[index].outcome);
        if (reason == nullptr) continue;
        lines += "\n" + items[index].text + ": " + reason;
        if (!outcomes[index].reason.empty()) lines += ": " + outcomes[index].reason;
    }
    return lines.empty() ? lines : kSkippedFilesHeading + lines;
}

}  // namespace pakvue
