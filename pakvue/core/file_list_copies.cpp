/*
 * Maps list items to files in the temporary folder and runs the copy, rename and delete steps of
 * list editing on them. Every step goes through temporaryCopyOf, so a name isSafeFileName rejects
 * makes the step return false without touching the disk. Success is the platform call returning no
 * failure.
 */
#include "pakvue/core/file_list_copies.h"

#include "pakvue/core/safe_file_name.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

namespace pakvue {

namespace fs = std::filesystem;

std::optional<fs::path> temporaryCopyOf(const fs::path& temporaryFolder, std::string_view itemText) {
    // The item text may be a whole install path; only its bare name names the copy.
    const std::string name = platform::bareName(itemText);
    if (!isSafeFileName(name)) {
        return std::nullopt;
    }
    return temporaryFolder / name;
}

std::string listTextOfLocalFile(const fs::path& file) {
    return file.filename().string();
}

bool copyIntoTemporaryFolder(const fs::path& file, const fs::path& temporaryFolder, std::string_view copyName) {
    const auto copy = temporaryCopyOf(temporaryFolder, copyName);
    return copy && !platform::copyFile(file, *copy, false);
}

bool renameTemporaryCopy(const fs::path& temporaryFolder, std::string_view oldText, std::string_view newText) {
    // Equal bare names mean one file, so there is nothing to move; this is true even when no copy
    // exists.
    if (platform::bareName(oldText) == platform::bareName(newText)) {
        return true;
    }
    const auto from = temporaryCopyOf(temporaryFolder, oldText);
    const auto to = temporaryCopyOf(temporaryFolder, newText);
    // Both names must pass the check before anything is moved.
    return from && to && !platform::moveFile(*from, *to);
}

bool deleteTemporaryCopy(const fs::path& temporaryFolder, std::string_view itemText) {
    const auto copy = temporaryCopyOf(temporaryFolder, itemText);
    return copy && !platform::deleteFile(*copy);
}

}  // namespace pakvue
