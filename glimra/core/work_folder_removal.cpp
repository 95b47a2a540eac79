#include "glimra/core/work_folder_removal.h"

#include "glimra/core/work_folder.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace glimra {
namespace {

namespace fs = std::filesystem;

void deleteFilesThenFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) || it->is_symlink(error)) files.push_back(it->path());
    }
    for (const auto& file : files) {
        if (platform::deleteFile(file)) return;
    }
    platform::removeFolder(folder);
}

}  // namespace

void removeWorkFolder(const WorkFolder& work) {
    for (std::string_view sub : {kAvkonFolder, kSignalFolder, kBuildFolder, kMenuFolder})
        deleteFilesThenFolder(platform::resolveIgnoringCase(work.file(sub)));
    deleteFilesThenFolder(platform::resolveIgnoringCase(work.path()));
}

}  // namespace glimra
