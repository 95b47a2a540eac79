#pragma once
// The form-storage component: a window's position, size and state kept in an INI file, restored when
// the window is first shown and saved when it closes; and the centring of a window on the screen. A
// window is only ever placed where it can be reached, as the system places it: a placement stored on a
// larger screen, or on a screen that is gone, is brought onto the screens there are.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <filesystem>
#include <string_view>

class QWidget;

namespace platform::ui {

enum class StoredWindowState { None, Normal, Maximized, Minimized };

// A window of `size` at `topLeft` (its frame outside them) as far as it stays on one of the screens'
// available `areas`: with its frame, a size larger than the area it lands on is cut to that area, and a
// window that would lie off every area is moved into the nearest. A window that fits is left where it is.
QRect reachableGeometry(QPoint topLeft, QSize size, const QMargins& frame, const QList<QRect>& areas);

// Moves the window to the centre of the primary screen's available area, its top-left corner kept on
// that area when the window is larger.
void centreOnScreen(QWidget& window);

// Applies the stored position and size (made reachable as above), and a stored maximized state. A stored minimized state is left
// to the caller (the window is minimized only after it has been shown and activated); None when the file
// keeps no placement in that section.
StoredWindowState restoreWindowPlacement(QWidget& window, const std::filesystem::path& iniFile,
                                         std::string_view section);
void saveWindowPlacement(const QWidget& window, const std::filesystem::path& iniFile, std::string_view section);

}  // namespace platform::ui
