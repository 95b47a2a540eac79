/*
 * Reads and writes a window's normal rectangle and state under one INI section, and brings any
 * wanted rectangle onto the screens there are. reachableGeometry picks the landing area by most
 * shared surface, then by smallest gap, and fits each axis on its own; restoreWindowPlacement
 * feeds it the window's frame margins and every screen's available area. Coordinates are widened
 * to 64 bits before sums and products.
 */
#include "window_placement.h"

#include "platform/core/ini.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
// The default for Width and Height, so a missing key fails the positive-size test and restore
// reports None.
constexpr int kMissing = -1;

// One axis of a placement, wide enough that a stored position plus a stored size cannot overflow.
struct Span {
    qint64 start;
    qint64 length;
    qint64 end() const { return start + length; }
};

struct Extent {
    Span x, y;
};

Extent extentOf(const QRect& rect) { return {{rect.x(), rect.width()}, {rect.y(), rect.height()}}; }

// Length of the common part, zero when disjoint or only touching: {0,100} and {50,100} give
// min(100,150) - max(0,50) = 50.
qint64 overlap(Span a, Span b) { return std::max<qint64>(0, std::min(a.end(), b.end()) - std::max(a.start, b.start)); }
// Distance between the spans, zero when they overlap: {0,10} and {30,5} give 30 - 10 = 20.
qint64 gap(Span a, Span b) { return std::max<qint64>({0, a.start - b.end(), b.start - a.end()}); }

// Zero as soon as either axis is disjoint, so a window beside an area shares nothing with it.
qint64 sharedArea(const Extent& a, const Extent& b) { return overlap(a.x, b.x) * overlap(a.y, b.y); }
qint64 squaredDistance(const Extent& a, const Extent& b) {
    const qint64 dx = gap(a.x, b.x), dy = gap(a.y, b.y);
    return dx * dx + dy * dy;
}

// The axis cut to the area's length and, where it was cut or the window lies off every area, moved
// into the area.
Span fitted(Span wanted, Span area, bool offEveryArea) {
    // The clamp bounds stay ordered because the cut length never exceeds the area's. Wanted
    // {-50,3000} on area {0,1920} is cut to 1920 and clamped to start 0; wanted {1500,800} on that
    // area shares some of it and keeps start 1500, though it runs past the edge.
    Span placed{wanted.start, std::min(wanted.length, area.length)};
    if (offEveryArea || placed.length < wanted.length)
        placed.start = std::clamp(placed.start, area.start, area.end() - placed.length);
    return placed;
}

QList<QRect> availableAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    return areas;
}

}  // namespace

QRect reachableGeometry(QPoint topLeft, QSize size, const QMargins& frame, const QList<QRect>& areas) {
    if (areas.isEmpty()) return QRect(topLeft, size);
    // Each axis is widened by the frame, so the outer rectangle is what gets fitted.
    const Extent wanted{{qint64{topLeft.x()} - frame.left(), qint64{size.width()} + frame.left() + frame.right()},
                        {qint64{topLeft.y()} - frame.top(), qint64{size.height()} + frame.top() + frame.bottom()}};
    // The area the window lands on: the one it shares most with, else the nearest.
    const auto landing = std::max_element(areas.begin(), areas.end(), [&](const QRect& a, const QRect& b) {
        const qint64 sharedA = sharedArea(wanted, extentOf(a)), sharedB = sharedArea(wanted, extentOf(b));
        // max_element wants less-than: more shared surface wins, on a tie the smaller distance
        // wins, and on a full tie the first area listed.
        if (sharedA != sharedB) return sharedA < sharedB;
        return squaredDistance(wanted, extentOf(a)) > squaredDistance(wanted, extentOf(b));
    });
    const Extent area = extentOf(*landing);
    // The landing area has the most shared surface, so zero here means the window shares none with
    // any area.
    const bool offEveryArea = sharedArea(wanted, area) == 0;
    const Span x = fitted(wanted.x, area.x, offEveryArea), y = fitted(wanted.y, area.y, offEveryArea);
    const QRect framed(static_cast<int>(x.start), static_cast<int>(y.start), static_cast<int>(x.length),
                       static_cast<int>(y.length));
    // Taking the frame back off gives the client rectangle that setGeometry expects.
    return framed.marginsRemoved(frame);
}

void centreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(area.center());
    // Only the left and top edges are held on the area; a larger window runs past the right and
    // bottom.
    window.move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
}

StoredWindowState restoreWindowPlacement(QWidget& window, const std::filesystem::path& iniFile,
                                         std::string_view section) {
    const int width = iniReadInt(iniFile, section, kWidth, kMissing);
    const int height = iniReadInt(iniFile, section, kHeight, kMissing);
    // A zero, negative or missing size leaves the window untouched.
    if (width <= 0 || height <= 0) return StoredWindowState::None;
    // A missing Left or Top falls back to the window's current position.
    const int left = iniReadInt(iniFile, section, kLeft, window.x());
    const int top = iniReadInt(iniFile, section, kTop, window.y());
    // The screen has to hold the window with its frame, as far as the frame is known yet.
    const QRect frame = window.frameGeometry(), client = window.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    window.setGeometry(reachableGeometry(QPoint(left, top), QSize(width, height), margins, availableAreas()));
    // Any stored value other than the maximized or minimized number counts as normal.
    switch (iniReadInt(iniFile, section, kState, kNormal)) {
    case kMaximized:
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        return StoredWindowState::Maximized;
    // Returned without being applied; the caller minimizes after showing.
    case kMinimized: return StoredWindowState::Minimized;
    default: return StoredWindowState::Normal;
    }
}

void saveWindowPlacement(const QWidget& window, const std::filesystem::path& iniFile, std::string_view section) {
    // While maximized, minimized or full screen, normalGeometry is the rectangle the window
    // returns to, so that is what gets stored.
    const QRect normal = window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)
                             ? window.normalGeometry()
                             : window.geometry();
    // Minimized is tested first, so a window both minimized and maximized is stored as minimized;
    // one only full screen is stored as normal.
    const int state = window.isMinimized() ? kMinimized : window.isMaximized() ? kMaximized : kNormal;
    iniWriteInt(iniFile, section, kLeft, normal.x());
    iniWriteInt(iniFile, section, kTop, normal.y());
    iniWriteInt(iniFile, section, kWidth, normal.width());
    iniWriteInt(iniFile, section, kHeight, normal.height());
    iniWriteInt(iniFile, section, kState, state);
}

}  // namespace platform::ui
