/*
 * Works on the four schemes' files in the work folder. It copies one desktop top over the others,
 * writes an edited strip back through WorkBmp and StatusStrip, and rebuilds the mask the preview
 * draws the no-signal icon through.
 */
#include "glimra/core/scheme_files.h"

#include "glimra/core/mask_rule.h"
#include "glimra/core/preview.h"
#include "glimra/core/status_strip.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"

namespace glimra {

void carryDesktopTop(const WorkFolder& work, char currentDigit) {
    const std::filesystem::path current = work.file(desktopTopName(currentDigit));
    for (char digit : kSchemeDigits) {
        // The copy onto itself is refused by the platform, which leaves that file as it is.
        platform::copyFile(current, work.file(desktopTopName(digit)), false);
    }
}

void applyStatusStrip(WorkFolder& work, char schemeDigit) {
    const std::filesystem::path desktopTop = work.file(desktopTopName(schemeDigit));
    // WorkBmp must hold the desktop top before the strip is laid over it, and save writes it back
    // to the same file.
    work.WorkBmp.load(desktopTop);
    work.StatusStrip.load(work.file(statusStripName(schemeDigit)));
    work.WorkBmp.copyRect(0, 0, work.StatusStrip, {0, 0, kPreviewWidth, kStatusStripHeight});
    work.WorkBmp.save(desktopTop);
}

void makeNoSignalMask(const WorkFolder& work) {
    remakeMask(work.file(indexedBitmapName(kSignalFolder, 0)),  // the no-signal icon
               work.file(indexedBitmapName(kSignalFolder, kNoSignalMaskIcon)));
}

}  // namespace glimra
