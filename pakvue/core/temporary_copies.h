#pragma once
// The temporary folder beside the program: emptied at each open, then one file per listed item, named
// by the item's bare name and holding that record's data.
//
// An open, as the main window runs it:
//   1. prepareTemporaryFolder(temporaryFolder()); an error: the error box, nothing else changes.
//   2. list, compiler output and FileEntries emptied; the status panel shows the package path.
//   3. platform::readWholeFile(path); an error: the error box naming the file, stop.
//   4. readPackage(bytes); nullopt: the "Wrong format!" error box, stop.
//   5. the header fields from contents.header; "DevID" and "Prod ID" emptied.
//   6. writeTemporaryCopies(bytes, contents, folder); then, for i < filesListed in order, insert
//      files[i].listText at list index 0 and files[i].entry at the front of FileEntries.
//   7. the status panel shows the last of `reports` (the path when there is none).
//   8. `stop` set: the error box naming the file, no item selected; otherwise item 0 selected and shown.

#include "pakvue/core/package_reader.h"
#include "platform/core/expected.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pakvue {

inline constexpr char kTemporaryFolderName[] = "TEMP";

// "<program folder>/TEMP", found without regard to letter case when it exists.
std::filesystem::path temporaryFolder();

// Empties the folder when it exists (ClearFolderFiles), else creates it (one level). The error names
// the folder when it cannot be created.
std::optional<platform::Error> prepareTemporaryFolder(const std::filesystem::path& folder);

// Deletes every file in the folder and in its sub-folders at any depth, leaving every folder in place.
// A hidden (name beginning with "."), read-only or linked sub-folder is not entered; what cannot be
// deleted stays. Failures are ignored.
void ClearFolderFiles(const std::filesystem::path& folder);

struct TemporaryCopiesOutcome {
    // Every status text of the walk and the copies, in the order they arose.
    std::vector<std::string> reports;
    // How many of contents.files to list: all of them, or, after a stop, those up to and with the file
    // whose copy could not be created.
    std::size_t filesListed = 0;
    // The copy that could not be created (the error box names the file); the open ends there.
    std::optional<platform::Error> stop;
};

// Writes each listed file's data to `folder` in package order, each under a temporary name and then
// renamed into place: inflated, copied as stored, or empty when the data length is 0 or inflating fails.
TemporaryCopiesOutcome writeTemporaryCopies(std::span<const std::uint8_t> package, const PackageContents& contents,
                                            const std::filesystem::path& folder);

}  // namespace pakvue
