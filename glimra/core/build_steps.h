#pragma once
// The seven steps the build, the saves and the preview share: write the tool, build one of the five
// theme parts' multi-bitmap files into the build folder "SIS", or write the placeholder desktop top.

#include "glimra/core/work_folder.h"

#include <cstdint>

namespace glimra {

enum class BuildStep : std::uint8_t {
    WriteBmconv,  // writes "bmconv.exe"
    EidPic,       // builds SIS\EidPic.mbm
    Background,   // writes the carried About picture and builds SIS\backgroundimage.mbm
    Avkon,        // writes the Avkon command file, remakes four Avkon masks and builds SIS\Avkon.mbm
    AvkonEx,      // remakes five signal masks and builds SIS\AvkonEx.mbm
    MenuFolders,  // remakes twelve menu-icon masks and builds SIS\menu_folders.mbm
    DesktopTop,   // writes the placeholder desktop top "Top<schemeDigit>.bmp"
};

// Every call first creates the build folder when it is missing; a value outside the steps does nothing
// more. The five builds throw RuntimeStop when the work folder cannot be entered or "com.txt" cannot be
// written.
void PrepareBuildStep(const WorkFolder& work, BuildStep step, char schemeDigit);

}  // namespace glimra
