#include "glimra/core/work_dir.h"

#include "glimra/core/runtime_stop.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace glimra {

std::filesystem::path WorkDir;

std::filesystem::path workFile(std::string_view relativeText) { return fileIn(WorkDir, relativeText); }

std::filesystem::path fileIn(const std::filesystem::path& workFolder, std::string_view relativeText) {
    return workFolder / platform::localPath(relativeText);
}

std::string indexedBitmapName(std::string_view folder, int index) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", index);
    return std::string(folder) + "\\" + digits + ".bmp";
}

void setUpWorkDir() {
    WorkDir = platform::resolveIgnoringCase(platform::windowsFolder() / platform::localPath(kWorkFolderText));
    platform::createFolders(WorkDir);
}

void makeWorkFolderCurrent() {
    if (::chdir(platform::resolveIgnoringCase(WorkDir).c_str()) != 0) throw RuntimeStop(runtimeErrorCode(errno));
}

void createWorkSubFolder(std::string_view name) { platform::createFolder(workFile(name)); }

}  // namespace glimra
