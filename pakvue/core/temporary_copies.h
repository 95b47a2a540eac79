#pragma once
// The temporary folder beside the program: emptied at each open, then one file per listed item, named
// by the item's bare name and holding that record's data. Two listed files whose bare names are the same
// without regard to case get copies of their own: the first keeps the bare name, each later one a name
// with "~2", "~3"... before its extension, so no item ever shows another item's bytes.

#include "pakvue/core/package_reader.h"
#include "platform/core/expected.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pakvue {

inline constexpr char kTemporaryFolderName[] = "TEMP";
// The same folder as "Open temp folder" hands it to the shell: names are looked up without regard to
// case, so this spelling shows only while the folder does not exist yet.
inline constexpr char kTemporaryFolderShellName[] = "Temp";

inline constexpr std::size_t kFirstCopyNumber = 2;

// "<stem>~<number><extension>": the extension is from the last "." on, unless that is the first character.
std::string numberedCopyName(const std::string& bareName, std::size_t number);

// `bareName` when it is not taken, else the first of "<stem>~2<extension>", "<stem>~3<extension>"...
// that is not.
std::string distinctCopyName(const std::string& bareName, const std::function<bool(const std::string&)>& taken);

// "<program folder>/TEMP", found without regard to letter case when it exists.
std::filesystem::path temporaryFolderOf(const std::filesystem::path& programFolder);
std::filesystem::path temporaryFolder();

// Empties the folder when it exists (ClearFolderFiles), else creates it (one level). A link standing
// where the folder belongs is replaced by a real folder, so nothing it leads to is touched. The error
// names the folder when it cannot be created.
std::optional<platform::Error> prepareTemporaryFolder(const std::filesystem::path& folder);

// Deletes every file in the folder and in its sub-folders at any depth, leaving every folder in place.
// A hidden (name beginning with "."), read-only or linked sub-folder is not entered; a link is deleted
// itself, never what it leads to; what cannot be deleted stays. Failures are ignored.
void ClearFolderFiles(const std::filesystem::path& folder);

struct TemporaryCopiesOutcome {
    // Every status text of the walk and the copies, in the order they arose.
    std::vector<std::string> reports;
    // How many of contents.files to list: all of them, or, after a stop, those up to and with the file
    // whose copy could not be created.
    std::size_t filesListed = 0;
    // The copy of each listed file, by name in the folder, in package order.
    std::vector<std::string> copyNames;
    // The mark every copy of this open carries (open_mark.h).
    std::string openMark;
    // The copy that could not be created (the error box names the file); the open ends there.
    std::optional<platform::Error> stop;
};

// The bytes an unprivileged writer may still put on the file system holding `folder`; nothing when
// that cannot be told.
std::optional<std::uint64_t> freeSpaceOf(const std::filesystem::path& folder);
using FreeSpace = std::function<std::optional<std::uint64_t>(const std::filesystem::path&)>;

// Writes each listed file's data to `folder` in package order, each under a temporary name and then
// renamed into place: inflated as it is read (never to more than its record's inflated length),
// copied as stored, or empty when the data length is 0 or inflating fails. Never follows a link
// standing in the folder. When the files' lengths as their
// records give them come to more than `freeSpace` tells for the folder, no copy is written and none
// listed: the last report says how much was needed and how much was free.
TemporaryCopiesOutcome writeTemporaryCopies(std::span<const std::uint8_t> package, const PackageContents& contents,
                                            const std::filesystem::path& folder,
                                            const FreeSpace& freeSpace = freeSpaceOf);
TemporaryCopiesOutcome writeTemporaryCopies(const CheckedBytes& package, const PackageContents& contents,
                                            const std::filesystem::path& folder,
                                            const FreeSpace& freeSpace = freeSpaceOf);

}  // namespace pakvue
