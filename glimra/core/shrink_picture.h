#pragma once
// Shrinking an imported picture to the size of the phone's desktop: a box average over blocks of
// source pixels, then a diagonal sharpen. Every step is fixed (32-bit float steps, integer arithmetic
// per channel), so the same decoded picture always gives the same pixels.

#include "platform/bitmap/bitmap.h"

#include <vector>

namespace glimra {

// The source size per target pixel, 1 / (target / source), rounded to a 32-bit float.
float shrinkStep(int sourceSize, int targetSize);

// targetSize + 1 bounds along one direction: target column (or row) k takes the source columns
// bounds[k] .. bounds[k + 1] - 1. The rounded step can leave the last source column out.
std::vector<int> blockBounds(int sourceSize, int targetSize);

// In place, row by row from the second to the last but one: each channel of every pixel off the border
// becomes (12 x itself - its four diagonal neighbours) / 8, clamped to 0..255. The row above has already
// been sharpened when a row takes its diagonals from it.
void sharpenDiagonally(platform::Bitmap& picture);

// Fills the target, which keeps its size, from the source; false, with the target untouched, when the
// source is narrower or lower than the target (an empty target gets nothing either). Both pictures
// already hold 24-bit pixels. A target of fewer than 3 rows is averaged and not sharpened.
bool ShrinkPicture(platform::Bitmap& source, platform::Bitmap& target);

}  // namespace glimra
