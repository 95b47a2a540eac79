#pragma once
// Small painting helpers for the default theme's pictures: colours, gradients and filled shapes.

#include "platform/bitmap/bitmap.h"

#include <functional>

namespace theme {

using platform::Bitmap;
using platform::PixelRect;
using platform::Rgb;

// The colour between a and b at t (0 gives a, 1 gives b).
Rgb mix(Rgb a, Rgb b, double t);
// A saturated colour of the hue (degrees), darkened by `value` (0 black .. 1 full).
Rgb hue(int degrees, double value);

void fillRect(Bitmap& bitmap, PixelRect rect, Rgb colour);
void frameRect(Bitmap& bitmap, PixelRect rect, Rgb colour);
// Top row `top`, bottom row `bottom`, rows between blended.
void verticalGradient(Bitmap& bitmap, PixelRect rect, Rgb top, Rgb bottom);
void horizontalGradient(Bitmap& bitmap, PixelRect rect, Rgb left, Rgb right);

// Whether the point (u, v) of the unit square [-1, 1] x [-1, 1] lies inside a shape.
using Shape = std::function<bool(double u, double v)>;
Shape ellipse();
Shape roundedSquare(double cornerRadius);
Shape diamond();
Shape ring(double innerRadius);
Shape triangle();

// Fills the shape scaled into `box` with a vertical gradient; the pixels outside it stay.
void fillShape(Bitmap& bitmap, PixelRect box, const Shape& shape, Rgb top, Rgb bottom);

// The two-colour mask of the picture by the colour of its pixel (0,0).
Bitmap maskOf(const Bitmap& picture);

}  // namespace theme
