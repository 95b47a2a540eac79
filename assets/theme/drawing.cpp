/*
 * Paints into platform bitmaps: colour mixing and a hue wheel, filled rectangles and one-pixel
 * frames, gradients built row by row or column by column, and shapes. A shape is a predicate over
 * the square [-1, 1] x [-1, 1], and fillShape samples it at pixel centres under a vertical
 * gradient. Every painter ends in setPixel, directly or through fillRect, so a gradient is a stack
 * of one-pixel-thick rectangles.
 */
#include "assets/theme/drawing.h"

#include <algorithm>
#include <cmath>

namespace theme {
namespace {

std::uint8_t channel(double value) {
    // Rounds to the nearest integer and clamps into 0..255, so a t outside 0..1 or a scaled
    // channel above 255 saturates instead of wrapping.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Where row (or column) i of n lies between the first (0) and the last (1).
double fraction(int i, int n) { return n <= 1 ? 0.0 : static_cast<double>(i) / (n - 1); }

}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
    return {channel(a.red + (b.red - a.red) * t), channel(a.green + (b.green - a.green) * t),
            channel(a.blue + (b.blue - a.blue) * t)};
}

Rgb hue(int degrees, double value) {
    // Folds any degree count, negative ones included, into 0..360 and divides by 60, so the
    // integer part is the sextant: -30 gives 330, so h is 5.5 and the default case runs.
    const double h = std::fmod(std::fmod(degrees, 360) + 360.0, 360.0) / 60.0;
    // x rises from 0 to 1 across even sextants and falls across odd ones: at h 5.5, fmod gives
    // 1.5, so x is 0.5.
    const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = 1; g = x; break;
        case 1: r = x; g = 1; break;
        case 2: g = 1; b = x; break;
        case 3: g = x; b = 1; break;
        case 4: r = x; b = 1; break;
        default: r = 1; b = x; break;
    }
    // A little grey keeps the colours from the harsh corners of the cube.
    const double grey = 0.15;
    // Each channel c in 0..1 becomes 255 * value * (0.15 + 0.85c): with value 1, a zero channel
    // gives 38 and a full one 255.
    auto scale = [&](double c) { return 255.0 * value * (grey + (1.0 - grey) * c); };
    return {channel(scale(r)), channel(scale(g)), channel(scale(b))};
}

void fillRect(Bitmap& bitmap, PixelRect rect, Rgb colour) {
    for (int y = rect.top; y < rect.top + rect.height; ++y)
        for (int x = rect.left; x < rect.left + rect.width; ++x) bitmap.setPixel(x, y, colour);
}

// The edges are one-pixel strips drawn over one another at the corners; a rect one pixel wide or
// high comes out as a filled line.
void frameRect(Bitmap& bitmap, PixelRect rect, Rgb colour) {
    fillRect(bitmap, {rect.left, rect.top, rect.width, 1}, colour);
    fillRect(bitmap, {rect.left, rect.top + rect.height - 1, rect.width, 1}, colour);
    fillRect(bitmap, {rect.left, rect.top, 1, rect.height}, colour);
    fillRect(bitmap, {rect.left + rect.width - 1, rect.top, 1, rect.height}, colour);
}

void verticalGradient(Bitmap& bitmap, PixelRect rect, Rgb top, Rgb bottom) {
    // fraction gives 0 for a single row, so a one-row rect takes the top colour; with height 5 the
    // rows get t 0, 0.25, 0.5, 0.75 and 1.
    for (int row = 0; row < rect.height; ++row)
        fillRect(bitmap, {rect.left, rect.top + row, rect.width, 1}, mix(top, bottom, fraction(row, rect.height)));
}

void horizontalGradient(Bitmap& bitmap, PixelRect rect, Rgb left, Rgb right) {
    for (int column = 0; column < rect.width; ++column)
        fillRect(bitmap, {rect.left + column, rect.top, 1, rect.height},
                 mix(left, right, fraction(column, rect.width)));
}

Shape ellipse() {
    return [](double u, double v) { return u * u + v * v <= 1.0; };
}

Shape roundedSquare(double cornerRadius) {
    return [cornerRadius](double u, double v) {
        const double inner = 1.0 - cornerRadius;
        // du and dv measure how far the point lies past the inner square of half-side 1 -
        // cornerRadius; inside that square both are 0, and near the corners the test becomes a
        // circle of radius cornerRadius.
        const double du = std::max(std::fabs(u) - inner, 0.0);
        const double dv = std::max(std::fabs(v) - inner, 0.0);
        return du * du + dv * dv <= cornerRadius * cornerRadius;
    };
}

Shape diamond() {
    return [](double u, double v) { return std::fabs(u) + std::fabs(v) <= 1.0; };
}

Shape ring(double innerRadius) {
    return [innerRadius](double u, double v) {
        const double r = u * u + v * v;
        return r <= 1.0 && r >= innerRadius * innerRadius;
    };
}

Shape triangle() {
    // The apex is at the top (v -1, width 0), and the shape widens to the full width at the bottom
    // row (v 1), because rows grow downwards.
    return [](double u, double v) { return v <= 1.0 && std::fabs(u) <= (v + 1.0) / 2.0; };
}

void fillShape(Bitmap& bitmap, PixelRect box, const Shape& shape, Rgb top, Rgb bottom) {
    for (int row = 0; row < box.height; ++row) {
        const Rgb colour = mix(top, bottom, fraction(row, box.height));
        // Pixel centres, so a shape keeps its symmetry on even sizes too.
        const double v = (row + 0.5) / box.height * 2.0 - 1.0;
        for (int column = 0; column < box.width; ++column) {
            // Column centres map into (-1, 1): with width 4 the columns give -0.75, -0.25, 0.25
            // and 0.75.
            const double u = (column + 0.5) / box.width * 2.0 - 1.0;
            if (shape(u, v)) bitmap.setPixel(box.left + column, box.top + row, colour);
        }
    }
}

Bitmap maskOf(const Bitmap& picture) {
    // The mask is made from a copy, so the caller's picture keeps its colours.
    Bitmap mask = picture;
    mask.convertToMask();
    return mask;
}

}  // namespace theme
