/*
 * Draws the default theme's pictures from fixed colours and the painters of drawing.h, starting a
 * new bitmap on every call. The screens are gradients with shapes laid over them. The icons start
 * on the icon background. systemIcon and oneBitPicture pick from one shared list of five shapes by
 * index, so the same index always gives the same look.
 */
#include "assets/theme/theme_pictures.h"

#include "assets/theme/drawing.h"

#include <array>

namespace theme {
namespace {

constexpr Rgb kNight{18, 32, 74};
constexpr Rgb kSky{120, 170, 230};
constexpr Rgb kHaze{214, 230, 246};
constexpr Rgb kDarkFrame{40, 44, 60};
constexpr Rgb kBarGreen{40, 176, 64};
constexpr Rgb kBodyGrey{208, 212, 218};
constexpr Rgb kSignalBlue{30, 80, 170};
constexpr Rgb kAlarmRed{200, 30, 30};

const std::array<Shape, 5>& iconShapes() {
    // Built once, on first use, and kept for the life of the program; both index functions wrap
    // into it modulo 5.
    static const std::array<Shape, 5> shapes{ellipse(), roundedSquare(0.35), diamond(), ring(0.5), triangle()};
    return shapes;
}

}  // namespace

Bitmap splashTop() {
    Bitmap strip(176, 12);
    horizontalGradient(strip, {0, 0, 176, 12}, kNight, kSky);
    fillRect(strip, {0, 0, 176, 1}, kHaze);
    fillRect(strip, {0, 11, 176, 1}, kDarkFrame);
    return strip;
}

Bitmap desktopTop() {
    Bitmap top(176, 68);
    verticalGradient(top, {0, 0, 176, 68}, kSky, kHaze);
    fillShape(top, {120, 14, 26, 26}, ellipse(), Rgb{255, 236, 140}, Rgb{250, 200, 80});
    // Two rows of hills, the far one lighter.
    fillShape(top, {-40, 40, 150, 60}, ellipse(), Rgb{120, 190, 120}, Rgb{80, 150, 90});
    // Both hill boxes reach past the 176 x 68 picture: the first starts at column -40, and both
    // run below row 67. Only the tops of the ellipses lie inside the picture.
    fillShape(top, {70, 46, 160, 56}, ellipse(), Rgb{70, 150, 80}, Rgb{40, 110, 60});
    return top;
}

Bitmap aboutPicture() {
    Bitmap about(143, 101);
    verticalGradient(about, {0, 0, 143, 101}, kNight, kSignalBlue);
    // A card inset 12 pixels on every side: 12 + 119 + 12 = 143 and 12 + 77 + 12 = 101.
    fillShape(about, {12, 12, 119, 77}, roundedSquare(0.2), Rgb{236, 240, 250}, Rgb{180, 196, 226});
    // Three 28-pixel shapes on one row, with 4 columns between them: columns 26..53, 58..85 and
    // 90..117.
    fillShape(about, {26, 30, 28, 28}, ellipse(), hue(200, 0.9), hue(220, 0.6));
    fillShape(about, {58, 30, 28, 28}, diamond(), hue(120, 0.9), hue(140, 0.6));
    fillShape(about, {90, 30, 28, 28}, triangle(), hue(20, 0.95), hue(0, 0.7));
    fillRect(about, {26, 68, 92, 3}, kDarkFrame);
    return about;
}

Bitmap batteryIcon() {
    Bitmap battery(44, 12, kIconBackground);
    // A small plug sign before the body.
    fillRect(battery, {2, 5, 6, 2}, kDarkFrame);
    fillRect(battery, {5, 3, 2, 6}, kDarkFrame);
    fillRect(battery, {10, 3, 30, 7}, kBodyGrey);
    // The frame lies one pixel outside the body (body columns 10..39 and rows 3..9, frame columns
    // 9..40 and rows 2..10), and the terminal at columns 41..42 touches it.
    frameRect(battery, {9, 2, 32, 9}, kDarkFrame);
    fillRect(battery, {41, 4, 2, 5}, kDarkFrame);
    // Seven bars of four columns each (three lit, one gap) over columns 11 to 38.
    for (int bar = 0; bar < 7; ++bar) fillRect(battery, {12 + 4 * bar, 4, 3, 5}, kBarGreen);
    return battery;
}

Bitmap signalIcon(int strength) {
    Bitmap icon(32, 12, kIconBackground);
    // The antenna: a mast under a small funnel.
    fillRect(icon, {3, 3, 2, 9}, kDarkFrame);
    // The funnel narrows upwards: row 0 spans columns 1..6, row 1 spans 2..5 and row 2 spans 3..4,
    // right above the mast at columns 3..4.
    for (int row = 0; row < 3; ++row) fillRect(icon, {1 + row, row, 6 - 2 * row, 1}, kDarkFrame);
    if (strength == 0) {
        for (int step = 0; step < 7; ++step) {
            // Strength 0 draws a red cross of two seven-pixel diagonals over columns 9..15 and
            // rows 3..9, crossing at (12, 6), and draws no bars.
            icon.setPixel(9 + step, 3 + step, kAlarmRed);
            icon.setPixel(15 - step, 3 + step, kAlarmRed);
        }
        return icon;
    }
    for (int bar = 0; bar < strength; ++bar) {
        // Bar b is 2 + 2b pixels tall and its bottom row is row 11. At strength 5, the last bar is
        // 10 tall at columns 25..27. The colour moves from blue at bar 0 to green at bar 4.
        const int height = 2 + 2 * bar;
        fillRect(icon, {9 + 4 * bar, 12 - height, 3, height}, mix(kSignalBlue, kBarGreen, bar / 4.0));
    }
    return icon;
}

Bitmap folderIcon(int hueDegrees, bool large) {
    const int width = large ? 44 : 42;
    const int height = large ? 44 : 29;
    Bitmap folder(width, height, kIconBackground);
    const int margin = large ? 4 : 2;
    const int tabHeight = large ? 6 : 4;
    const int bodyTop = margin + tabHeight;
    const PixelRect tab{margin, margin, width / 3, tabHeight + 2};
    // The tab box is two rows taller than tabHeight, so it runs under the body's top edge. For the
    // small icon, the tab is {2, 2, 14, 6} and the body is {2, 6, 38, 21}.
    const PixelRect body{margin, bodyTop, width - 2 * margin, height - bodyTop - margin};
    fillShape(folder, tab, roundedSquare(0.4), hue(hueDegrees, 0.75), hue(hueDegrees, 0.7));
    fillShape(folder, body, roundedSquare(0.15), hue(hueDegrees, 1.0), hue(hueDegrees, 0.6));
    // A lighter front flap.
    fillShape(folder, {body.left + 2, body.top + body.height / 3, body.width - 4, body.height * 2 / 3 - 2},
              roundedSquare(0.15), mix(hue(hueDegrees, 1.0), kHaze, 0.5), hue(hueDegrees, 0.85));
    return folder;
}

Bitmap systemIcon(int k, int width, int height) {
    Bitmap icon(width, height, kIconBackground);
    // The shape cycles with k and the hue steps by 47 degrees: k 7 takes index 2, the diamond, at
    // hue 329. The bottom colour is 30 degrees further round and darker.
    const Shape& shape = iconShapes()[static_cast<std::size_t>(k) % iconShapes().size()];
    const int hueDegrees = (k * 47) % 360;
    fillShape(icon, {1, 1, width - 2, height - 2}, shape, hue(hueDegrees, 1.0), hue(hueDegrees + 30, 0.55));
    return icon;
}

Bitmap oneBitPicture(int k, int width, int height) {
    Bitmap picture(width, height, platform::kWhite);
    // k / 2 gives an even index and the odd one after it the same shape: 2 and 3 both take the
    // rounded square.
    const Shape& shape = iconShapes()[static_cast<std::size_t>(k / 2) % iconShapes().size()];
    // The top and bottom colours are the same black, so the gradient is flat.
    fillShape(picture, {0, 0, width, height}, shape, platform::kBlack, platform::kBlack);
    return picture;
}

}  // namespace theme
