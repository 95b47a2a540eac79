#include "window_placement.h"

#include "platform/core/ini.h"

#include <QWidget>

namespace platform::ui {
namespace {

// Our own keys; the state is numbered as the class library numbers window states.
constexpr char kLeft[] = "Left";
constexpr char kTop[] = "Top";
constexpr char kWidth[] = "Width";
constexpr char kHeight[] = "Height";
constexpr char kState[] = "WindowState";
constexpr int kNormal = 0;
constexpr int kMinimized = 1;
constexpr int kMaximized = 2;
constexpr int kMissing = -1;

}  // namespace

StoredWindowState restoreWindowPlacement(QWidget& window, const std::filesystem::path& iniFile,
                                         std::string_view section) {
    const int width = iniReadInt(iniFile, section, kWidth, kMissing);
    const int height = iniReadInt(iniFile, section, kHeight, kMissing);
    if (width <= 0 || height <= 0) return StoredWindowState::None;
    const int left = iniReadInt(iniFile, section, kLeft, window.x());
    const int top = iniReadInt(iniFile, section, kTop, window.y());
    window.setGeometry(left, top, width, height);
    switch (iniReadInt(iniFile, section, kState, kNormal)) {
    case kMaximized:
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        return StoredWindowState::Maximized;
    case kMinimized: return StoredWindowState::Minimized;
    default: return StoredWindowState::Normal;
    }
}

void saveWindowPlacement(const QWidget& window, const std::filesystem::path& iniFile, std::string_view section) {
    const QRect normal = window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)
                             ? window.normalGeometry()
                             : window.geometry();
    const int state = window.isMinimized() ? kMinimized : window.isMaximized() ? kMaximized : kNormal;
    iniWriteInt(iniFile, section, kLeft, normal.x());
    iniWriteInt(iniFile, section, kTop, normal.y());
    iniWriteInt(iniFile, section, kWidth, normal.width());
    iniWriteInt(iniFile, section, kHeight, normal.height());
    iniWriteInt(iniFile, section, kState, state);
}

}  // namespace platform::ui
