#pragma once
// Opening a package, the whole sequence the main window runs and shows:
//   1. prepareTemporaryFolder; an error (folderFailure): the error box, nothing else changes.
//   2. the window empties the list and the compiler output; the status shows the path.
//   3. the package file is opened; an error (readFailure, also for anything but a regular file, so the
//      open never waits on a pipe nor reads a device without end): the error box naming the file, stop.
//      It is read as the walk and the copies need it, never held whole.
//   4. readPackage; nullopt (wrongFormat): the "Wrong format!" error box, stop.
//   5. the header fields from `header`; "DevID" and "Prod ID" emptied.
//   6. the temporary copies; the list shows `files` (PackageList::showOpened). None when they would not
//      fit in the free space (a report says so).
//   7. the status panel shows the last of `reports` (the path when there is none).
//   8. `stop` set: the error box naming the file, no item selected; otherwise item 0 selected and shown.
// Once the folder is prepared, whatever follows, the open ends by marking it finished (open_mark.h).

#include "pakvue/core/package_list.h"
#include "pakvue/core/package_reader.h"
#include "pakvue/core/temporary_copies.h"
#include "platform/core/expected.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pakvue {

struct OpenedPackage {
    std::optional<platform::Error> folderFailure;
    std::optional<platform::Error> readFailure;
    bool wrongFormat = false;
    PackageHeader header;
    std::vector<PkgListItem> files;  // in package order
    std::vector<std::string> reports;
    std::optional<platform::Error> stop;
    std::string openMark;  // what the folder carries after this open (open_mark.h)
};

// `freeSpace` tells the room left for the copies (temporary_copies.h).
OpenedPackage openPackage(const std::filesystem::path& programFolder, const std::filesystem::path& package,
                          const FreeSpace& freeSpace = freeSpaceOf);

}  // namespace pakvue
