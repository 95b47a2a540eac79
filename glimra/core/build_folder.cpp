/*
 * Writes the build's files into the work folder: a carried resource copied out byte for byte
 * unless its target is one to keep and already exists, or a user's file copied over a target.
 * Names in the build folder are made by joining its name and the file's with a backslash.
 */
#include "glimra/core/build_folder.h"

#include "glimra/core/work_folder.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"
#include "platform/core/resources.h"

#include <filesystem>
#include <string>

namespace glimra {

// A plain join with a backslash whatever the platform, so "Hello.txt" becomes the build folder's
// name, "\", then "Hello.txt".
std::string inBuildFolder(std::string_view name) { return std::string(kBuildFolder) + "\\" + std::string(name); }

void writeCarriedPhoneFile(const WorkFolder& work, const CarriedPhoneFile& file) {
    const std::filesystem::path target = work.file(file.target);
    if (file.onlyIfMissing && platform::fileExists(target)) return;
    platform::writeResourceToFile(kAssetResourceType, file.resource, target);
}

void copyIntoWorkFolder(const WorkFolder& work, std::string_view sourcePath, std::string_view target) {
    platform::copyFile(std::filesystem::path(std::string(sourcePath)), work.file(target), false);
}

}  // namespace glimra
