/*
 * Removes the work folder's files and sub-folders at close, working only through the folder this
 * run claimed. The sub-folders are emptied and removed before the work folder's own files, and the
 * work folder itself goes last.
 */
#include "glimra/core/work_folder_removal.h"

#include "glimra/core/work_folder_names.h"
#include "platform/core/held_folder.h"
#include "platform/core/paths.h"

#include <string>

namespace glimra {
namespace {

// True when every file in the folder was deleted.
bool deleteFiles(const platform::HeldFolder& folder) {
    for (const std::string& file : folder.fileNames()) {
        if (folder.deleteFile(file)) return false;
    }
    return true;
}

}  // namespace

void removeWorkFolder(const WorkFolder& work, const platform::FolderClaim& claim) {
    const std::filesystem::path named = platform::resolveIgnoringCase(work.path());
    const platform::HeldFolder& folder = claim.folder();
    // The claim must be held and the resolved path must still name the same folder, or nothing is
    // touched.
    if (!claim.held() || !folder.isNamedBy(named)) return;
    for (std::string_view sub : {kAvkonFolder, kSignalFolder, kBuildFolder, kMenuFolder}) {
        platform::Expected<platform::HeldFolder> subFolder = folder.subFolder(sub);
        // A sub-folder that cannot be opened is skipped, and the other sub-folders are still
        // tried.
        if (subFolder && deleteFiles(*subFolder)) folder.removeFolder(sub);
    }
    if (deleteFiles(folder)) folder.removeFrom(named);
}

}  // namespace glimra
