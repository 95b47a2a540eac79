#pragma once
// The close handler's part: remove the work folder with its sub-folders.

#include "glimra/core/work_folder.h"
#include "platform/core/folder_claim.h"

namespace glimra {

// For "Avkon", "Signal", "SIS" and "Menu" and last for the work folder itself deletes every file and
// removes the folder. A file that cannot be deleted stays, deleting in its folder stops there and the
// folder stays. Only the folder this run claimed is removed, and only while the work folder's name still
// names it: a folder moved or removed meanwhile stays as it is, one put under the name since (another
// Glimra's) is never touched, and without a claim nothing is removed. Everything goes through the
// claimed folder itself, not through the name, so a folder put under the name during the removal is not
// reached either.
void removeWorkFolder(const WorkFolder& work, const platform::FolderClaim& claim);

}  // namespace glimra
