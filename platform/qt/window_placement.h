#pragma once
// The form-storage component: a window's position, size and state kept in an INI file, restored when
// the window is first shown and saved when it closes.

#include <filesystem>
#include <string_view>

class QWidget;

namespace platform::ui {

enum class StoredWindowState { None, Normal, Maximized, Minimized };

// Applies the stored position and size, and a stored maximized state. A stored minimized state is left
// to the caller (the window is minimized only after it has been shown and activated); None when the file
// keeps no placement in that section.
StoredWindowState restoreWindowPlacement(QWidget& window, const std::filesystem::path& iniFile,
                                         std::string_view section);
void saveWindowPlacement(const QWidget& window, const std::filesystem::path& iniFile, std::string_view section);

}  // namespace platform::ui
