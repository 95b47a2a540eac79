#include "glimra/core/work_folder.h"

#include "glimra/core/runtime_stop.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <cstdio>

namespace glimra {

std::filesystem::path WorkFolder::file(std::string_view relativeText) const { return fileIn(path_, relativeText); }

void WorkFolder::requireEnterable() const { stopUnlessEnterable(platform::resolveIgnoringCase(path_)); }

void WorkFolder::createSubFolder(std::string_view name) const { platform::createFolder(file(name)); }

void WorkFolder::freeBitmaps() {
    for (platform::Bitmap* bitmap : {&TmpBmp, &BatteryBmp, &StatusStrip, &WorkBmp, &ChargeStrip, &NoSignalMask})
        *bitmap = {};
}

WorkFolder setUpWorkFolder() {
    WorkFolder folder(
        platform::resolveIgnoringCase(platform::windowsFolder() / platform::localPath(kWorkFolderText)));
    platform::createFolders(folder.path());
    return folder;
}

std::filesystem::path fileIn(const std::filesystem::path& workFolder, std::string_view relativeText) {
    return workFolder / platform::localPath(relativeText);
}

std::string indexedBitmapName(std::string_view folder, int index) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", index);
    return std::string(folder) + "\\" + digits + ".bmp";
}

}  // namespace glimra
