#include "glimra/core/scheme_files.h"

#include "glimra/core/mask_rule.h"
#include "glimra/core/work_bitmaps.h"
#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <string_view>

namespace glimra {
namespace {

std::filesystem::path pathIn(const std::filesystem::path& workFolder, std::string_view relativeText) {
    return workFolder / platform::localPath(relativeText);
}

}  // namespace

void carryDesktopTop(const std::filesystem::path& workFolder, char currentDigit) {
    const std::filesystem::path current = pathIn(workFolder, desktopTopName(currentDigit));
    for (char digit : kSchemeDigits) {
        // The copy onto itself is refused by the platform, which leaves that file as it is.
        platform::copyFile(current, pathIn(workFolder, desktopTopName(digit)), false);
    }
}

void applyStatusStrip(const std::filesystem::path& workFolder, char schemeDigit) {
    const std::filesystem::path desktopTop = pathIn(workFolder, desktopTopName(schemeDigit));
    WorkBmp.load(desktopTop);
    StatusStrip.load(pathIn(workFolder, statusStripName(schemeDigit)));
    WorkBmp.copyRect(0, 0, StatusStrip, {0, 0, kStatusStripWidth, kStatusStripHeight});
    WorkBmp.save(desktopTop);
}

void makeNoSignalMask(const std::filesystem::path& workFolder) {
    remakeMask(pathIn(workFolder, indexedBitmapName(kSignalFolder, kNoSignalIcon)),
               pathIn(workFolder, indexedBitmapName(kSignalFolder, kNoSignalMask)));
}

}  // namespace glimra
