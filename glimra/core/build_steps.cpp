/*
 * Carries out one numbered build step in the work folder: writing the bmconv tool, building one
 * multi-bitmap file, or writing a desktop top from a resource. Each multi-bitmap builder enters
 * the work folder, writes the command file com.txt (from a resource, from a list of lines or line
 * by line) and then runs bmconv on it. Masks are remade from their pictures before bmconv runs, so
 * it packs masks that match the current pictures. PrepareBuildStep creates the build folder first,
 * because the command files name their output inside it.
 */
#include "glimra/core/build_steps.h"

#include "glimra/core/carried_tool.h"
#include "glimra/core/command_file.h"
#include "glimra/core/mask_rule.h"
#include "glimra/core/work_folder.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"
#include "platform/core/resources.h"

#include <string>
#include <utility>
#include <vector>

namespace glimra {
namespace {

// Picture and mask are numbered files of the same folder; the mask file is rewritten from the
// picture by the mask rule.
void remakeIndexedMask(const WorkFolder& work, std::string_view folder, int picture, int mask) {
    remakeMask(work.file(indexedBitmapName(folder, picture)), work.file(indexedBitmapName(folder, mask)));
}

void buildEidPic(const WorkFolder& work) {
    work.requireEnterable();
    writeCommandFile(work, {"SIS\\EidPic.mbm", "/c24SplashTop.bmp /c24Top1.bmp /c24Top2.bmp /c24Top3.bmp /c24Top4.bmp"});
    runBmconv(work);
}

void buildBackground(const WorkFolder& work) {
    platform::writeResourceToFile(kAssetResourceType, kAboutResource, work.file(kAboutBmp));
    work.requireEnterable();
    writeCommandFile(work, {"SIS\\backgroundimage.mbm", "/c24Back.bmp /c24About.bmp"});
    runBmconv(work);
}

void buildAvkon(const WorkFolder& work) {
    // Four Avkon pictures, each with its mask at the next number, for example picture 136 with
    // mask 137.
    static constexpr std::pair<int, int> kEditedPairs[] = {{136, 137}, {138, 139}, {202, 203}, {445, 446}};
    work.requireEnterable();
    // The Avkon command file comes whole from a resource rather than being built line by line.
    platform::writeResourceToFile(kAssetResourceType, kAvkonCommandsResource, work.file(kCommandFileName));
    for (auto [picture, mask] : kEditedPairs) remakeIndexedMask(work, kAvkonFolder, picture, mask);
    runBmconv(work);
}

void buildAvkonEx(const WorkFolder& work) {
    work.requireEnterable();
    // Signal pictures 1 to 5 get their masks remade at 7 to 11 (icon + 6).
    for (int icon = 1; icon <= 5; ++icon) remakeIndexedMask(work, kSignalFolder, icon, icon + 6);
    std::vector<std::string> lines{"SIS\\AvkonEx.mbm"};
    for (int i = 0; i < kSignalBitmapCount; ++i) {
        // Bitmap 0 takes /c4, bitmaps 1 to 5 take /c12 and every later one takes /1; for example,
        // picture 3 gets /c12 and its mask 9 gets /1.
        const char* option = i == 0 ? "/c4" : i <= 5 ? "/c12" : "/1";
        lines.push_back(option + indexedBitmapName(kSignalFolder, i));
    }
    writeCommandFile(work, lines);
    runBmconv(work);
}

void buildMenuFolders(const WorkFolder& work) {
    work.requireEnterable();
    CommandFile file(work);
    file.line("SIS\\menu_folders.mbm");
    for (int i = 0; i < kMenuBitmapCount; ++i) {
        // Odd numbers are masks: mask i is remade from picture i - 1 before its line is written,
        // and pictures get /c12 while masks get /1.
        if (i % 2 == 1) remakeIndexedMask(work, kMenuFolder, i - 1, i);
        file.line((i % 2 == 1 ? "/1" : "/c12") + indexedBitmapName(kMenuFolder, i));
    }
    file.close();
    runBmconv(work);
}

void writeDesktopTop(const WorkFolder& work, char schemeDigit) {
    platform::writeResourceToFile(kAssetResourceType, kDesktopTopResource,
                                  work.file(std::string("Top") + schemeDigit + ".bmp"));
}

}  // namespace

// A step outside 0 to 6 still creates the build folder and then does nothing more.
void PrepareBuildStep(const WorkFolder& work, std::uint8_t step, char schemeDigit) {
    if (!platform::folderExists(work.file(kBuildFolder))) platform::createFolder(work.file(kBuildFolder));
    switch (step) {
        case 0: writeCarriedTool(kBmconvResource, work.file(kBmconvProgram)); break;
        case 1: buildEidPic(work); break;
        case 2: buildBackground(work); break;
        case 3: buildAvkon(work); break;
        case 4: buildAvkonEx(work); break;
        case 5: buildMenuFolders(work); break;
        case 6: writeDesktopTop(work, schemeDigit); break;
        default: break;
    }
}

}  // namespace glimra
