/*
 * Turns the theme's multi-bitmap files in the work folder into single bitmaps by writing a command
 * file and running bmconv once per file. UnpackThemeBitmaps sets the order. Build step 0 writes
 * the tool first. Each carried default file is written just before the run that reads it, and each
 * sub-folder is created before bmconv fills it. The user's EidPic and background files come last,
 * and the loaded Back.bmp decides the result.
 */
#include "glimra/core/theme_unpack.h"

#include "glimra/core/build_steps.h"
#include "glimra/core/command_file.h"
#include "glimra/core/work_folder.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/resources.h"

#include <string>
#include <vector>

namespace glimra {
namespace {

// "/u <source>", then the bitmaps of the sub-folder one per line.
void unpackIntoSubFolder(const WorkFolder& work, std::string_view source, std::string_view folder, int count) {
    // Checked before com.txt is written, so a folder that cannot be entered stops the step with
    // RuntimeStop before any bmconv run.
    work.requireEnterable();
    std::vector<std::string> lines{"/u " + std::string(source)};
    // With count 3, the command file gets three names after the "/u" line, for indexes 0, 1 and 2.
    for (int i = 0; i < count; ++i) lines.push_back(indexedBitmapName(folder, i));
    writeCommandFile(work, lines);
    runBmconv(work);
}

void writeCarried(const WorkFolder& work, std::string_view resource, std::string_view file) {
    platform::writeResourceToFile(kAssetResourceType, resource, work.file(file));
}

bool unpackUserPictures(WorkFolder& work) {
    work.requireEnterable();
    writeCommandFile(work, {"/u EidPic.mbm", "SplashTop.bmp Top1.bmp Top2.bmp Top3.bmp Top4.bmp"});
    runBmconv(work);
    writeCommandFile(work, {"/u backgroundimage.mbm", "Back.bmp About.bmp"});
    runBmconv(work);
    work.WorkBmp.load(work.file(kBackBmp));  // a picture that cannot be loaded counts as width 0
    // A 175-pixel background gives true and a 176-pixel one gives false.
    return work.WorkBmp.width() <= kNarrowBackgroundWidth;
}

}  // namespace

bool UnpackThemeBitmaps(WorkFolder& work, bool menuOnly, bool fromUser) {
    // Step 0 writes the tool; the scheme digit plays no part in it.
    PrepareBuildStep(work, 0, '1');
    if (!menuOnly) {
        if (!fromUser) writeCarried(work, kAvkonResource, kAvkonMbm);
        work.createSubFolder(kAvkonFolder);
        unpackIntoSubFolder(work, kAvkonMbm, kAvkonFolder, kAvkonBitmapCount);
        if (!fromUser) writeCarried(work, kAvkonExResource, kAvkonExMbm);
        work.createSubFolder(kSignalFolder);
        unpackIntoSubFolder(work, kAvkonExMbm, kSignalFolder, kSignalBitmapCount);
        if (!fromUser) {
            writeCarried(work, kSplashTopResource, kSplashTopBmp);
            work.createSubFolder(kMenuFolder);
            writeCarried(work, kMenuFoldersResource, kMenuFoldersMbm);
        }
    }
    unpackIntoSubFolder(work, kMenuFoldersMbm, kMenuFolder, kMenuBitmapCount);
    // The && keeps unpackUserPictures from running without fromUser, so the result is false there.
    return fromUser && unpackUserPictures(work);
}

}  // namespace glimra
