/*
 * Defines the five theme parts and moves each between the program folder and the work folder.
 * pictureNames lists a part's pictures, either from its blank-separated names or numbered in its
 * sub-folder. A load checks that the file is there, prepares the folder and tool, copies the file,
 * writes the unpack commands and runs bmconv, in that order. A save runs the part's build step,
 * then copies the built file out of the build folder.
 */
#include "glimra/core/theme_parts.h"

#include "glimra/core/build_steps.h"
#include "glimra/core/command_file.h"
#include "glimra/core/theme_unpack.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"

#include <sstream>
#include <utility>

namespace glimra {

const ThemePart kEidPicPart{"EidPic.mbm", "Eid.mbm", "", 0, "SplashTop.bmp Top1.bmp Top2.bmp Top3.bmp Top4.bmp", 1};
const ThemePart kAvkonPart{kAvkonMbm, "Avk.mbm", kAvkonFolder, kAvkonBitmapCount, "", 3};
const ThemePart kAvkonExPart{kAvkonExMbm, "AvkEx.mbm", kSignalFolder, kSignalBitmapCount, "", 4};
const ThemePart kBackgroundPart{"backgroundimage.mbm", "Back.mbm", "", 0, "Back.bmp About.bmp", 2};
const ThemePart kMenuFoldersPart{kMenuFoldersMbm, kMenuFoldersMbm, kMenuFolder, kMenuBitmapCount, "", 5};

namespace {

// The scheme digit plays no part in writing the tool or building a part.
constexpr char kAnyScheme = '1';

// "/u <work copy>", then the names the pictures are unpacked to: named ones on one line, numbered
// ones one per line.
std::vector<std::string> unpackLines(const ThemePart& part) {
    // kBackgroundPart gives "/u Back.mbm", then "Back.bmp About.bmp" on one line.
    std::vector<std::string> lines{"/u " + std::string(part.workCopy)};
    if (part.pictureFolder.empty()) {
        lines.emplace_back(part.namedPictures);
    } else {
        for (auto& name : pictureNames(part)) lines.push_back(std::move(name));
    }
    return lines;
}

bool partPresent(const ThemePart& part, const std::filesystem::path& programFolder) {
    return platform::fileExists(programFolder / part.fileName);
}

}  // namespace

std::vector<std::string> pictureNames(const ThemePart& part) {
    std::vector<std::string> names;
    if (part.pictureFolder.empty()) {
        std::istringstream words{std::string(part.namedPictures)};
        // Splits on whitespace, so kEidPicPart gives five names.
        for (std::string name; words >> name;) names.push_back(name);
    } else {
        // Indices run from 0: kSignalBitmapCount of 12 gives Signal\000.bmp to Signal\011.bmp.
        for (int i = 0; i < part.pictureCount; ++i) names.push_back(indexedBitmapName(part.pictureFolder, i));
    }
    return names;
}

std::string missingPartMessage(const ThemePart& part) {
    return "Поместите файл " + std::string(part.fileName) + " в директорию с программой !";
}

bool loadPicturesPart(const WorkFolder& work, const ThemePart& part, const std::filesystem::path& programFolder) {
    // A missing file returns before any folder or file is touched.
    if (!partPresent(part, programFolder)) return false;
    if (!part.pictureFolder.empty()) work.createSubFolder(part.pictureFolder);
    // Step 0 runs before the check that the work folder can be entered.
    PrepareBuildStep(work, 0, kAnyScheme);
    work.requireEnterable();
    // The command file is created before the copy and filled after it.
    CommandFile commands(work);
    platform::copyFile(programFolder / part.fileName, work.file(part.workCopy), false);
    // Without a picture folder, one line carries all the names; otherwise each numbered name gets
    // its own line.
    for (const auto& line : unpackLines(part)) commands.line(line);
    commands.close();
    runBmconv(work);
    return true;
}

bool loadMenuFolders(WorkFolder& work, const std::filesystem::path& programFolder) {
    if (!partPresent(kMenuFoldersPart, programFolder)) return false;
    platform::copyFile(programFolder / kMenuFoldersPart.fileName, work.file(kMenuFoldersPart.workCopy), false);
    UnpackThemeBitmaps(work, true, false);
    return true;
}

void saveThemePart(const WorkFolder& work, const ThemePart& part, const std::filesystem::path& programFolder) {
    // The part's own step, for example 2 for kBackgroundPart, writes its file into the build
    // folder under fileName, which is then copied out.
    PrepareBuildStep(work, part.buildStep, kAnyScheme);
    platform::copyFile(work.file(std::string(kBuildFolder) + "\\" + std::string(part.fileName)),
                       programFolder / part.fileName, false);
}

}  // namespace glimra
