#pragma once
// The command-line launch of a picture editor on a picture, not waited for and not reported on. The
// Windows system's paint program is stood in for by the desktop's picture editor, and where the desktop
// has none that is known, by its own opener, so the first-run editor opens the picture on any desktop.

#include <filesystem>
#include <string_view>

namespace platform::ui {

void launchEditor(std::string_view commandLine, const std::filesystem::path& picture);

}  // namespace platform::ui
