#include "glimra/core/build_steps.h"

#include "glimra/core/carried_tool.h"
#include "glimra/core/command_file.h"
#include "glimra/core/mask_rule.h"
#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"
#include "platform/core/resources.h"

#include <string>
#include <utility>
#include <vector>

namespace glimra {
namespace {

void remakeIndexedMask(std::string_view folder, int picture, int mask) {
    remakeMask(workFile(indexedBitmapName(folder, picture)), workFile(indexedBitmapName(folder, mask)));
}

void buildEidPic() {
    makeWorkFolderCurrent();
    writeCommandFile({"SIS\\EidPic.mbm", "/c24SplashTop.bmp /c24Top1.bmp /c24Top2.bmp /c24Top3.bmp /c24Top4.bmp"});
    runBmconv();
}

void buildBackground() {
    platform::writeResourceToFile(kAssetResourceType, kAboutResource, workFile(kAboutBmp));
    makeWorkFolderCurrent();
    writeCommandFile({"SIS\\backgroundimage.mbm", "/c24Back.bmp /c24About.bmp"});
    runBmconv();
}

void buildAvkon() {
    static constexpr std::pair<int, int> kEditedPairs[] = {{136, 137}, {138, 139}, {202, 203}, {445, 446}};
    makeWorkFolderCurrent();
    platform::writeResourceToFile(kAssetResourceType, kAvkonCommandsResource, workFile(kCommandFileName));
    for (auto [picture, mask] : kEditedPairs) remakeIndexedMask(kAvkonFolder, picture, mask);
    runBmconv();
}

void buildAvkonEx() {
    makeWorkFolderCurrent();
    for (int icon = 1; icon <= 5; ++icon) remakeIndexedMask(kSignalFolder, icon, icon + 6);
    std::vector<std::string> lines{"SIS\\AvkonEx.mbm"};
    for (int i = 0; i < kSignalBitmapCount; ++i) {
        const char* option = i == 0 ? "/c4" : i <= 5 ? "/c12" : "/1";
        lines.push_back(option + indexedBitmapName(kSignalFolder, i));
    }
    writeCommandFile(lines);
    runBmconv();
}

void buildMenuFolders() {
    makeWorkFolderCurrent();
    CommandFile file;
    file.line("SIS\\menu_folders.mbm");
    for (int i = 0; i < kMenuBitmapCount; ++i) {
        if (i % 2 == 1) remakeIndexedMask(kMenuFolder, i - 1, i);
        file.line((i % 2 == 1 ? "/1" : "/c12") + indexedBitmapName(kMenuFolder, i));
    }
    file.close();
    runBmconv();
}

void writeDesktopTop(char schemeDigit) {
    platform::writeResourceToFile(kAssetResourceType, kDesktopTopResource,
                                  workFile(std::string("Top") + schemeDigit + ".bmp"));
}

}  // namespace

void PrepareBuildStep(std::uint8_t step, char schemeDigit) {
    if (!platform::folderExists(workFile(kBuildFolder))) platform::createFolder(workFile(kBuildFolder));
    switch (step) {
        case 0: writeCarriedTool(kBmconvResource, workFile(kBmconvProgram)); break;
        case 1: buildEidPic(); break;
        case 2: buildBackground(); break;
        case 3: buildAvkon(); break;
        case 4: buildAvkonEx(); break;
        case 5: buildMenuFolders(); break;
        case 6: writeDesktopTop(schemeDigit); break;
        default: break;
    }
}

}  // namespace glimra
