#include "glimra/core/theme_unpack.h"

#include "glimra/core/build_steps.h"
#include "glimra/core/command_file.h"
#include "glimra/core/theme_parts.h"
#include "glimra/core/work_bitmaps.h"
#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/resources.h"

#include <string>
#include <vector>

namespace glimra {
namespace {

// "/u <part>", then the bitmaps of its sub-folder one per line.
void unpackIntoSubFolder(const ThemePart& part) {
    makeWorkFolderCurrent();
    std::vector<std::string> lines{"/u " + std::string(part.fileName)};
    for (auto& name : pictureNames(part)) lines.push_back(std::move(name));
    writeCommandFile(lines);
    runBmconv();
}

// "/u <part>", then its named pictures on one line.
void unpackNamedPictures(const ThemePart& part) {
    writeCommandFile({"/u " + std::string(part.fileName), std::string(part.namedPictures)});
    runBmconv();
}

void writeCarried(std::string_view resource, std::string_view file) {
    platform::writeResourceToFile(kAssetResourceType, resource, workFile(file));
}

bool unpackUserPictures() {
    makeWorkFolderCurrent();
    unpackNamedPictures(kEidPicPart);
    unpackNamedPictures(kBackgroundPart);
    WorkBmp.load(workFile(kBackBmp));  // a picture that cannot be loaded counts as width 0
    return WorkBmp.width() <= kNarrowBackgroundWidth;
}

}  // namespace

bool UnpackThemeBitmaps(bool menuOnly, bool fromUser) {
    // The scheme digit plays no part in writing the tool.
    PrepareBuildStep(BuildStep::WriteBmconv, '1');
    if (!menuOnly) {
        if (!fromUser) writeCarried(kAvkonResource, kAvkonPart.fileName);
        createWorkSubFolder(kAvkonPart.pictureFolder);
        unpackIntoSubFolder(kAvkonPart);
        if (!fromUser) writeCarried(kAvkonExResource, kAvkonExPart.fileName);
        createWorkSubFolder(kAvkonExPart.pictureFolder);
        unpackIntoSubFolder(kAvkonExPart);
        if (!fromUser) {
            writeCarried(kSplashTopResource, kSplashTopBmp);
            createWorkSubFolder(kMenuFoldersPart.pictureFolder);
            writeCarried(kMenuFoldersResource, kMenuFoldersPart.fileName);
        }
    }
    unpackIntoSubFolder(kMenuFoldersPart);
    return fromUser && unpackUserPictures();
}

}  // namespace glimra
