#pragma once
// The seven steps the build, the saves and the preview share: write the tool, build one of the five
// multi-bitmap files into the build folder "SIS", or write the placeholder desktop top.

#include "glimra/core/work_folder.h"

#include <cstdint>

namespace glimra {

// Every call first creates the build folder when it is missing; then
//   0 writes "bmconv.exe",
//   1 builds SIS\EidPic.mbm,
//   2 writes the carried About picture and builds SIS\backgroundimage.mbm,
//   3 writes the Avkon command file, remakes four Avkon masks and builds SIS\Avkon.mbm,
//   4 remakes five signal masks and builds SIS\AvkonEx.mbm,
//   5 remakes twelve menu-icon masks and builds SIS\menu_folders.mbm,
//   6 writes the placeholder desktop top "Top<schemeDigit>.bmp";
// any other step does nothing more. Steps 1 to 5 throw RuntimeStop when the work folder cannot be
// entered or "com.txt" cannot be written.
void PrepareBuildStep(const WorkFolder& work, std::uint8_t step, char schemeDigit);

}  // namespace glimra
