// Draws the default theme into a folder: the bitmaps of the three default multi-bitmap files with a
// command file for each that our bmconv packs them by, the three single pictures, and the command file
// that rebuilds Avkon.mbm. Usage: generate_theme <output folder>

#include "assets/theme/avkon_depths.h"
#include "assets/theme/theme_pictures.h"
#include "assets/theme/theme_set.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool writeText(const fs::path& file, const std::string& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (auto error = platform::writeWholeFile(file, {bytes, text.size()})) {
        std::fprintf(stderr, "generate_theme: %s: %s\n", file.c_str(), error->reason.c_str());
        return false;
    }
    return true;
}

bool writePicture(const fs::path& file, const platform::Bitmap& picture) {
    if (picture.save(file)) return true;
    std::fprintf(stderr, "generate_theme: %s: cannot be written\n", file.c_str());
    return false;
}

// Writes the bitmaps and the command file that packs them into `target`.
bool writePackSet(const fs::path& folder, const std::string& target, const std::vector<theme::PackedBitmap>& set) {
    std::string commands = target + "\r\n";
    for (const auto& bitmap : set) {
        const fs::path file = folder / platform::localPath(bitmap.name);
        fs::create_directories(file.parent_path());
        if (!writePicture(file, bitmap.picture)) return false;
        commands += "/" + bitmap.option + bitmap.name + "\r\n";
    }
    return writeText(folder / (fs::path(target).stem().string() + ".lst"), commands);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: generate_theme <output folder>\n", stderr);
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code error;
    fs::create_directories(folder, error);
    const bool written = writePackSet(folder, "Avkon.mbm", theme::avkonBitmaps()) &&
                         writePackSet(folder, "AvkonEx.mbm", theme::signalBitmaps()) &&
                         writePackSet(folder, "menu_folders.mbm", theme::menuBitmaps()) &&
                         writePicture(folder / "SplashTop.bmp", theme::splashTop()) &&
                         writePicture(folder / "Nimg.bmp", theme::desktopTop()) &&
                         writePicture(folder / "About.bmp", theme::aboutPicture()) &&
                         writeText(folder / "AvkonCommands.txt", theme::avkonRebuildCommandFile());
    return written ? 0 : 1;
}
