#pragma once
// The work folder: "Temp\WorkDir\" under the Windows folder, where the theme lives as single bitmap
// files while the program runs, with the six bitmaps the preview, the thumbnails and the import work
// in. The window holds the one value and hands it to every step that reads or writes the theme. Every
// file is named by its full path and every outside run is given its working folder, so the process's
// current folder plays no part.

#include "glimra/core/theme_layout.h"
#include "platform/bitmap/bitmap.h"
#include "platform/core/folder_claim.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glimra {

class WorkFolder {
public:
    WorkFolder() = default;  // no folder yet: before the create handler
    explicit WorkFolder(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    // A name relative to the work folder as the program writes it ("Avkon\136.bmp").
    std::filesystem::path file(std::string_view relativeText) const;

    // Where a step relies on the folder, it must be enterable: throws RuntimeStop with the code a change
    // into it gives when it cannot be entered (missing, not a folder, no search permission).
    void requireEnterable() const;

    // Creates a sub-folder; a failure (it exists already) is ignored.
    void createSubFolder(std::string_view name) const;

    // Empties the six bitmaps: the close handler's last step.
    void freeBitmaps();

    // The work bitmaps, with the sizes they are created with.
    platform::Bitmap ChargeStrip{28, 5};
    platform::Bitmap NoSignalMask;
    platform::Bitmap WorkBmp;  // holds Back.bmp after a theme's unpack
    platform::Bitmap StatusStrip{176, 12};
    platform::Bitmap TmpBmp;
    platform::Bitmap BatteryBmp;

private:
    std::filesystem::path path_;
};

// The work folder below the Windows folder, created with every missing folder above it; a failure is
// left to the first step that relies on it.
WorkFolder setUpWorkFolder();

// One running Glimra owns a work folder: this run's claim on it (made first when missing), or nothing
// when another running Glimra holds it. When the folder cannot be made or opened, a claim that holds
// nothing: that failure is left to the first step that relies on the folder, as it is without claims.
std::optional<platform::FolderClaim> claimWorkFolder();

// A name relative to a work folder given as a path.
std::filesystem::path fileIn(const std::filesystem::path& workFolder, std::string_view relativeText);

}  // namespace glimra
