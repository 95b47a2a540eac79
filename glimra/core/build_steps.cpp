#include "glimra/core/build_steps.h"

#include "glimra/core/carried_tool.h"
#include "glimra/core/command_file.h"
#include "glimra/core/mask_rule.h"
#include "glimra/core/theme_parts.h"
#include "glimra/core/work_folder.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"
#include "platform/core/resources.h"

#include <string>
#include <utility>
#include <vector>

namespace glimra {
namespace {

void remakeIndexedMask(const WorkFolder& work, std::string_view folder, int picture, int mask) {
    remakeMask(work.file(indexedBitmapName(folder, picture)), work.file(indexedBitmapName(folder, mask)));
}

// The command file's first line: where bmconv writes the part.
std::string builtPart(const ThemePart& part) { return std::string(kBuildFolder) + "\\" + std::string(part.fileName); }

// A part of named pictures packs them all at 24 bits, on one line.
void buildNamedPicturesPart(const WorkFolder& work, const ThemePart& part) {
    work.requireEnterable();
    std::string pictures;
    for (const auto& name : pictureNames(part)) pictures += (pictures.empty() ? "/c24" : " /c24") + name;
    writeCommandFile(work, {builtPart(part), pictures});
    runBmconv(work);
}

void buildBackground(const WorkFolder& work) {
    platform::writeResourceToFile(kAssetResourceType, kAboutResource, work.file(kAboutBmp));
    buildNamedPicturesPart(work, kBackgroundPart);
}

void buildAvkon(const WorkFolder& work) {
    static constexpr std::pair<int, int> kEditedPairs[] = {{136, 137}, {138, 139}, {202, 203}, {445, 446}};
    work.requireEnterable();
    platform::writeResourceToFile(kAssetResourceType, kAvkonCommandsResource, work.file(kCommandFileName));
    for (auto [picture, mask] : kEditedPairs) remakeIndexedMask(work, kAvkonFolder, picture, mask);
    runBmconv(work);
}

void buildAvkonEx(const WorkFolder& work) {
    work.requireEnterable();
    for (int icon = 1; icon <= kSignalStrengths; ++icon)
        remakeIndexedMask(work, kSignalFolder, icon, icon + kNoSignalMaskIcon);
    std::vector<std::string> lines{builtPart(kAvkonExPart)};
    for (int i = 0; i < kSignalBitmapCount; ++i)
        lines.push_back("/" + std::string(signalBitmapOption(i)) + indexedBitmapName(kSignalFolder, i));
    writeCommandFile(work, lines);
    runBmconv(work);
}

void buildMenuFolders(const WorkFolder& work) {
    work.requireEnterable();
    CommandFile file(work);
    file.line(builtPart(kMenuFoldersPart));
    for (int i = 0; i < kMenuBitmapCount; ++i) {
        if (i % 2 == 1) remakeIndexedMask(work, kMenuFolder, i - 1, i);
        file.line("/" + std::string(menuBitmapOption(i)) + indexedBitmapName(kMenuFolder, i));
    }
    file.close();
    runBmconv(work);
}

void writeDesktopTop(const WorkFolder& work, char schemeDigit) {
    platform::writeResourceToFile(kAssetResourceType, kDesktopTopResource,
                                  work.file(std::string("Top") + schemeDigit + ".bmp"));
}

}  // namespace

void PrepareBuildStep(const WorkFolder& work, BuildStep step, char schemeDigit) {
    if (!platform::folderExists(work.file(kBuildFolder))) platform::createFolder(work.file(kBuildFolder));
    switch (step) {
        case BuildStep::WriteBmconv: writeCarriedTool(kBmconvResource, work.file(kBmconvProgram)); break;
        case BuildStep::EidPic: buildNamedPicturesPart(work, kEidPicPart); break;
        case BuildStep::Background: buildBackground(work); break;
        case BuildStep::Avkon: buildAvkon(work); break;
        case BuildStep::AvkonEx: buildAvkonEx(work); break;
        case BuildStep::MenuFolders: buildMenuFolders(work); break;
        case BuildStep::DesktopTop: writeDesktopTop(work, schemeDigit); break;
        default: break;
    }
}

}  // namespace glimra
