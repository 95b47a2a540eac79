#pragma once
// Small pictures written as rows of letters, one letter per pixel, for readable expectations.

#include "platform/bitmap/bitmap.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_pixels {

// r red, g green, b blue, w white, k black, y grey 0x80, c cyan, m magenta, o orange 0xFF8000.
inline platform::Rgb colourOf(char letter) {
    switch (letter) {
        case 'r': return {255, 0, 0};
        case 'g': return {0, 255, 0};
        case 'b': return {0, 0, 255};
        case 'w': return {255, 255, 255};
        case 'k': return {0, 0, 0};
        case 'y': return {0x80, 0x80, 0x80};
        case 'c': return {0, 255, 255};
        case 'm': return {255, 0, 255};
        case 'o': return {255, 0x80, 0};
        default: throw std::invalid_argument(std::string("no colour for letter ") + letter);
    }
}

inline platform::Bitmap pictureOf(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    platform::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.setPixel(x, y, colourOf(rows[y][x]));
    return bitmap;
}

}  // namespace testing_pixels

namespace platform {

// Failed comparisons show the picture as rows of RRGGBB.
inline void PrintTo(const Bitmap& bitmap, std::ostream* out) {
    *out << bitmap.width() << "x" << bitmap.height();
    for (int y = 0; y < bitmap.height(); ++y) {
        *out << "\n ";
        for (int x = 0; x < bitmap.width(); ++x) {
            const Rgb colour = bitmap.pixel(x, y);
            char text[8];
            std::snprintf(text, sizeof text, " %02X%02X%02X", colour.red, colour.green, colour.blue);
            *out << text;
        }
    }
}

}  // namespace platform
