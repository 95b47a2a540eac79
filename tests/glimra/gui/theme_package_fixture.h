#pragma once
// A theme package as a build makes one, for the theme-load test and benchmark: the work folder's
// pictures packed into the five theme parts, two icon files, and our makesis over a description that
// installs them under the names the phone expects. The work folder must hold an unpacked theme.

#include "glimra/core/build_steps.h"
#include "platform/bitmap/bitmap.h"
#include "platform/core/process.h"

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

// Gives the package's path, in the build folder.
inline std::filesystem::path buildThemePackage(const std::filesystem::path& workFolder, const char* makesis) {
    // A theme as an import leaves it: four desktop tops and a background.
    for (char scheme : {'1', '2', '3', '4'}) glimra::PrepareBuildStep(6, scheme);
    platform::Bitmap(176, 132, {40, 80, 120}).save(workFolder / "Back.bmp");
    for (std::uint8_t step = 1; step <= 5; ++step) glimra::PrepareBuildStep(step, '1');

    const std::filesystem::path build = workFolder / "SIS";
    writeText(build / "xxMenu.aif", "menu icons");
    writeText(build / "xxAppCtrl.aif", "application icons");
    std::string description = "&EN\r\n#{\"Theme\"},(0x10000001),1,0,0\r\n";
    for (const char* part : kThemeParts)
        description += std::string("\"") + part + "\"-\"!:\\system\\data\\" + part + "\"\r\n";
    for (const char* icon : kIconFiles) {
        const std::string app = std::filesystem::path(icon).stem().string();
        description += std::string("\"") + icon + "\"-\"!:\\system\\apps\\" + app + "\\" + icon + "\"\r\n";
    }
    writeText(build / "theme.pkg", description);
    auto run = platform::runAndWait(makesis, "theme.pkg", build, std::nullopt);
    if (!run.endedInTime || run.exitCode != 0) throw std::runtime_error("makesis failed on the theme description");
    return build / "theme.SIS";
}

}  // namespace theme_package_fixture
