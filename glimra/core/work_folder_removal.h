#pragma once
// The close handler's part: remove the work folder with its sub-folders.

#include "glimra/core/work_folder.h"

namespace glimra {

// For "Avkon", "Signal", "SIS" and "Menu" and last for the work folder itself deletes every file and
// removes the folder. A file that cannot be deleted stays, deleting in its folder stops there and the
// folder stays.
void removeWorkFolder(const WorkFolder& work);

}  // namespace glimra
