#pragma once
// The start-up unpack of the default theme, begun while the window's controls are still being built, so
// that the three converter runs (most of the start's time) overlap the building: the same steps, runs
// and files as UnpackThemeBitmaps(work, false, false) in the create handler, in the same order, only
// started earlier on a thread of its own. Without beginDefaultUnpack the create handler runs the unpack
// itself.

#include "glimra/core/work_folder.h"

namespace glimra {

// Readies the work folder and starts the unpack. Call once, after the application object exists (its
// locale is then in force) and before the window is built.
void beginDefaultUnpack();
// Waits for a begun unpack to end; nothing else may touch the work folder's files before this.
void awaitDefaultUnpack();
// Where the create handler unpacks: gives what the begun unpack threw (a RuntimeStop among it), or runs
// the unpack into `work` now when none was begun.
void finishDefaultUnpack(WorkFolder& work);

}  // namespace glimra
