#include "glimra/core/scheme_files.h"

#include "glimra/core/mask_rule.h"
#include "glimra/core/preview.h"
#include "glimra/core/status_strip.h"
#include "glimra/core/work_bitmaps.h"
#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"

namespace glimra {

void carryDesktopTop(const std::filesystem::path& workFolder, char currentDigit) {
    const std::filesystem::path current = fileIn(workFolder, desktopTopName(currentDigit));
    for (char digit : kSchemeDigits) {
        // The copy onto itself is refused by the platform, which leaves that file as it is.
        platform::copyFile(current, fileIn(workFolder, desktopTopName(digit)), false);
    }
}

void applyStatusStrip(const std::filesystem::path& workFolder, char schemeDigit) {
    const std::filesystem::path desktopTop = fileIn(workFolder, desktopTopName(schemeDigit));
    WorkBmp.load(desktopTop);
    StatusStrip.load(fileIn(workFolder, statusStripName(schemeDigit)));
    WorkBmp.copyRect(0, 0, StatusStrip, {0, 0, kPreviewWidth, kStatusStripHeight});
    WorkBmp.save(desktopTop);
}

void makeNoSignalMask(const std::filesystem::path& workFolder) {
    remakeMask(fileIn(workFolder, indexedBitmapName(kSignalFolder, 0)),  // the no-signal icon
               fileIn(workFolder, indexedBitmapName(kSignalFolder, kNoSignalMaskIcon)));
}

}  // namespace glimra
