#include "glimra/core/theme_unpack.h"

#include "glimra/core/build_steps.h"
#include "glimra/core/command_file.h"
#include "glimra/core/theme_parts.h"
#include "glimra/core/work_folder.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/resources.h"

#include <string>
#include <vector>

namespace glimra {
namespace {

// "/u <part>", then the bitmaps of its sub-folder one per line.
void unpackIntoSubFolder(const WorkFolder& work, const ThemePart& part) {
    work.requireEnterable();
    std::vector<std::string> lines{"/u " + std::string(part.fileName)};
    for (auto& name : pictureNames(part)) lines.push_back(std::move(name));
    writeCommandFile(work, lines);
    runBmconv(work);
}

// "/u <part>", then its named pictures on one line.
void unpackNamedPictures(const WorkFolder& work, const ThemePart& part) {
    writeCommandFile(work, {"/u " + std::string(part.fileName), std::string(part.namedPictures)});
    runBmconv(work);
}

void writeCarried(const WorkFolder& work, std::string_view resource, std::string_view file) {
    platform::writeResourceToFile(kAssetResourceType, resource, work.file(file));
}

bool unpackUserPictures(WorkFolder& work) {
    work.requireEnterable();
    unpackNamedPictures(work, kEidPicPart);
    unpackNamedPictures(work, kBackgroundPart);
    work.WorkBmp.load(work.file(kBackBmp));  // a picture that cannot be loaded counts as width 0
    return work.WorkBmp.width() <= kNarrowBackgroundWidth;
}

}  // namespace

bool UnpackThemeBitmaps(WorkFolder& work, bool menuOnly, bool fromUser) {
    // The scheme digit plays no part in writing the tool.
    PrepareBuildStep(work, BuildStep::WriteBmconv, '1');
    if (!menuOnly) {
        if (!fromUser) writeCarried(work, kAvkonResource, kAvkonPart.fileName);
        work.createSubFolder(kAvkonPart.pictureFolder);
        unpackIntoSubFolder(work, kAvkonPart);
        if (!fromUser) writeCarried(work, kAvkonExResource, kAvkonExPart.fileName);
        work.createSubFolder(kAvkonExPart.pictureFolder);
        unpackIntoSubFolder(work, kAvkonExPart);
        if (!fromUser) {
            writeCarried(work, kSplashTopResource, kSplashTopBmp);
            work.createSubFolder(kMenuFoldersPart.pictureFolder);
            writeCarried(work, kMenuFoldersResource, kMenuFoldersPart.fileName);
        }
    }
    unpackIntoSubFolder(work, kMenuFoldersPart);
    return fromUser && unpackUserPictures(work);
}

}  // namespace glimra
