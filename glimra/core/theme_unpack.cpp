#include "glimra/core/theme_unpack.h"

#include "glimra/core/build_steps.h"
#include "glimra/core/command_file.h"
#include "glimra/core/work_bitmaps.h"
#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/resources.h"

#include <string>
#include <vector>

namespace glimra {
namespace {

// "/u <source>", then the bitmaps of the sub-folder one per line.
void unpackIntoSubFolder(std::string_view source, std::string_view folder, int count) {
    makeWorkFolderCurrent();
    std::vector<std::string> lines{"/u " + std::string(source)};
    for (int i = 0; i < count; ++i) lines.push_back(indexedBitmapName(folder, i));
    writeCommandFile(lines);
    runBmconv();
}

void writeCarried(std::string_view resource, std::string_view file) {
    platform::writeResourceToFile(kAssetResourceType, resource, workFile(file));
}

bool unpackUserPictures() {
    makeWorkFolderCurrent();
    writeCommandFile({"/u EidPic.mbm", "SplashTop.bmp Top1.bmp Top2.bmp Top3.bmp Top4.bmp"});
    runBmconv();
    writeCommandFile({"/u backgroundimage.mbm", "Back.bmp About.bmp"});
    runBmconv();
    WorkBmp.load(workFile(kBackBmp));  // a picture that cannot be loaded counts as width 0
    return WorkBmp.width() <= kNarrowBackgroundWidth;
}

}  // namespace

bool UnpackThemeBitmaps(bool menuOnly, bool fromUser) {
    // Step 0 writes the tool; the scheme digit plays no part in it.
    PrepareBuildStep(0, '1');
    if (!menuOnly) {
        if (!fromUser) writeCarried(kAvkonResource, kAvkonMbm);
        createWorkSubFolder(kAvkonFolder);
        unpackIntoSubFolder(kAvkonMbm, kAvkonFolder, kAvkonBitmapCount);
        if (!fromUser) writeCarried(kAvkonExResource, kAvkonExMbm);
        createWorkSubFolder(kSignalFolder);
        unpackIntoSubFolder(kAvkonExMbm, kSignalFolder, kSignalBitmapCount);
        if (!fromUser) {
            writeCarried(kSplashTopResource, kSplashTopBmp);
            createWorkSubFolder(kMenuFolder);
            writeCarried(kMenuFoldersResource, kMenuFoldersMbm);
        }
    }
    unpackIntoSubFolder(kMenuFoldersMbm, kMenuFolder, kMenuBitmapCount);
    return fromUser && unpackUserPictures();
}

}  // namespace glimra
