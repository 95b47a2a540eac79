#pragma once
// The close handler's part: leave the work folder and remove it with its sub-folders.

namespace glimra {

// Makes the program folder current (a failure is ignored), then for "Avkon", "Signal", "SIS" and
// "Menu" and last for the work folder itself deletes every file and removes the folder. A file that
// cannot be deleted stays, deleting in its folder stops there and the folder stays.
void removeWorkFolder();

}  // namespace glimra
