#include "glimra/core/build_steps.h"

#include "glimra/core/carried_tool.h"
#include "glimra/core/command_file.h"
#include "glimra/core/mask_rule.h"
#include "glimra/core/theme_parts.h"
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

// The command file's first line: where bmconv writes the part.
std::string builtPart(const ThemePart& part) { return std::string(kBuildFolder) + "\\" + std::string(part.fileName); }

// A part of named pictures packs them all at 24 bits, on one line.
void buildNamedPicturesPart(const ThemePart& part) {
    makeWorkFolderCurrent();
    std::string pictures;
    for (const auto& name : pictureNames(part)) pictures += (pictures.empty() ? "/c24" : " /c24") + name;
    writeCommandFile({builtPart(part), pictures});
    runBmconv();
}

void buildBackground() {
    platform::writeResourceToFile(kAssetResourceType, kAboutResource, workFile(kAboutBmp));
    buildNamedPicturesPart(kBackgroundPart);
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
    for (int icon = 1; icon <= kSignalStrengths; ++icon) remakeIndexedMask(kSignalFolder, icon, icon + kNoSignalMaskIcon);
    std::vector<std::string> lines{builtPart(kAvkonExPart)};
    for (int i = 0; i < kSignalBitmapCount; ++i)
        lines.push_back("/" + std::string(signalBitmapOption(i)) + indexedBitmapName(kSignalFolder, i));
    writeCommandFile(lines);
    runBmconv();
}

void buildMenuFolders() {
    makeWorkFolderCurrent();
    CommandFile file;
    file.line(builtPart(kMenuFoldersPart));
    for (int i = 0; i < kMenuBitmapCount; ++i) {
        if (i % 2 == 1) remakeIndexedMask(kMenuFolder, i - 1, i);
        file.line("/" + std::string(menuBitmapOption(i)) + indexedBitmapName(kMenuFolder, i));
    }
    file.close();
    runBmconv();
}

void writeDesktopTop(char schemeDigit) {
    platform::writeResourceToFile(kAssetResourceType, kDesktopTopResource,
                                  workFile(std::string("Top") + schemeDigit + ".bmp"));
}

}  // namespace

void PrepareBuildStep(BuildStep step, char schemeDigit) {
    if (!platform::folderExists(workFile(kBuildFolder))) platform::createFolder(workFile(kBuildFolder));
    switch (step) {
        case BuildStep::WriteBmconv: writeCarriedTool(kBmconvResource, workFile(kBmconvProgram)); break;
        case BuildStep::EidPic: buildNamedPicturesPart(kEidPicPart); break;
        case BuildStep::Background: buildBackground(); break;
        case BuildStep::Avkon: buildAvkon(); break;
        case BuildStep::AvkonEx: buildAvkonEx(); break;
        case BuildStep::MenuFolders: buildMenuFolders(); break;
        case BuildStep::DesktopTop: writeDesktopTop(schemeDigit); break;
        default: break;
    }
}

}  // namespace glimra
