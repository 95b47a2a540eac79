#pragma once
// The five theme parts, each exchanged on its own between the program folder and the work folder: a
// load copies the part into the work folder and unpacks it into its single bitmaps, a save builds it
// from them into the build folder and copies it to the program folder.

#include "glimra/core/work_folder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glimra {

struct ThemePart {
    std::string_view fileName;       // in the program folder and the build folder
    std::string_view workCopy;       // what a load copies it to in the work folder
    std::string_view pictureFolder;  // the sub-folder of its numbered pictures; empty: named pictures
    int pictureCount;                // numbered pictures in pictureFolder
    std::string_view namedPictures;  // without a folder: the pictures' names, blank-separated
    std::uint8_t buildStep;          // the build step that builds it into the build folder
};

extern const ThemePart kEidPicPart;
extern const ThemePart kAvkonPart;
extern const ThemePart kAvkonExPart;
extern const ThemePart kBackgroundPart;
extern const ThemePart kMenuFoldersPart;

// The work-folder names of the part's pictures, in the order the part holds them.
std::vector<std::string> pictureNames(const ThemePart& part);

// The box text for a part missing from the program folder.
std::string missingPartMessage(const ThemePart& part);

// Loads a part of the "Картинки" tab from the program folder into the work folder: the picture folder,
// the tool, the work copy, "com.txt" and the bmconv run. False, with nothing done, when the program
// folder holds no file of that name. Pictures that the run does not write keep what they held.
// Throws RuntimeStop when the work folder cannot be entered or "com.txt" cannot be written.
bool loadPicturesPart(const WorkFolder& work, const ThemePart& part, const std::filesystem::path& programFolder);

// Loads the menu folders: copied over the work folder's own "menu_folders.mbm", then unpacked as at
// start. False, with nothing done, when the program folder holds no such file.
bool loadMenuFolders(WorkFolder& work, const std::filesystem::path& programFolder);

// Builds the part into the build folder and copies the result to the program folder, replacing a
// file there. Neither a build that wrote nothing new nor a failed copy is reported.
void saveThemePart(const WorkFolder& work, const ThemePart& part, const std::filesystem::path& programFolder);

}  // namespace glimra
