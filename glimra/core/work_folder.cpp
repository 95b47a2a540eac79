/*
 * Names the work folder below the Windows folder, creates it, and takes this run's claim on it.
 * WorkFolder holds only the path. file and fileIn join a relative name onto it, so every file gets
 * a full path.
 */
#include "glimra/core/work_folder.h"

#include "glimra/core/runtime_stop.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <utility>

namespace glimra {
namespace {

// The start has made sure there is a Windows folder; were there none, this throws rather than name a
// folder below the current one.
std::filesystem::path workFolderPath() {
    return platform::resolveIgnoringCase(platform::windowsFolder().value() / platform::localPath(kWorkFolderText));
}

}  // namespace

std::filesystem::path WorkFolder::file(std::string_view relativeText) const { return fileIn(path_, relativeText); }

void WorkFolder::requireEnterable() const { stopUnlessEnterable(platform::resolveIgnoringCase(path_)); }

void WorkFolder::createSubFolder(std::string_view name) const { platform::createFolder(file(name)); }

void WorkFolder::freeBitmaps() {
    for (platform::Bitmap* bitmap : {&TmpBmp, &BatteryBmp, &StatusStrip, &WorkBmp, &ChargeStrip, &NoSignalMask})
        *bitmap = {};
}

WorkFolder setUpWorkFolder() {
    WorkFolder folder(workFolderPath());
    // The result of createFolders is not checked; a failure shows at the first requireEnterable.
    platform::createFolders(folder.path());
    return folder;
}

std::optional<platform::FolderClaim> claimWorkFolder() {
    platform::Expected<platform::FolderClaim> claim = platform::claimFolder(workFolderPath());
    // A claim that could not be made at all still lets the start go on, as an empty claim rather
    // than nullopt.
    if (!claim) return platform::FolderClaim{};
    // A claim made but not held is the only case that returns nothing.
    if (!claim->held()) return std::nullopt;
    return std::move(*claim);
}

std::filesystem::path fileIn(const std::filesystem::path& workFolder, std::string_view relativeText) {
    // The relative text passes through localPath before it is joined onto the folder.
    return workFolder / platform::localPath(relativeText);
}

}  // namespace glimra
