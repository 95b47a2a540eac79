#pragma once
// A theme package made by the build, for the build and load tests and the load benchmark. The work
// folder must hold an unpacked theme; the default unpack writes neither a desktop top nor a background,
// so the pictures a session adds before building are written first.

#include "glimra/core/build_steps.h"
#include "glimra/core/theme_build.h"
#include "glimra/core/work_folder.h"
#include "platform/bitmap/bitmap.h"
#include "platform/core/paths.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace theme_package_fixture {

inline constexpr const char* kThemeParts[] = {"Avkon.mbm", "AvkonEx.mbm", "backgroundimage.mbm", "EidPic.mbm",
                                              "menu_folders.mbm"};
inline constexpr const char* kIconFiles[] = {"xxMenu.aif", "xxAppCtrl.aif"};

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A desktop top for every colour scheme (the placeholder) and a 176-wide background.
inline void addSessionPictures(const glimra::WorkFolder& work) {
    for (char scheme : {'1', '2', '3', '4'}) glimra::PrepareBuildStep(work, 6, scheme);
    platform::Bitmap(176, 132, platform::Rgb{30, 90, 160}).save(work.file("Back.bmp"));
}

// Gives the package's path, in the program folder; its parts and icon files stay in the build folder.
inline std::filesystem::path buildThemePackage(const glimra::WorkFolder& work) {
    addSessionPictures(work);
    glimra::ThemeBuildRequest request;
    request.themeName = "Theme";
    request.fileName = "theme";
    if (!glimra::buildThemePackage(work, request, [](int) {})) throw std::runtime_error("the theme build failed");
    return platform::programFolder() / "theme.sis";
}

}  // namespace theme_package_fixture
