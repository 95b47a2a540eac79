#pragma once
// Bytes that no compressor makes smaller, for files that must take their whole size on disk even after
// a package has deflated them or bmconv has packed them.

#include "platform/bitmap/bitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>

namespace test_support {

inline std::string noiseBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

inline platform::Bitmap noisePicture(int width, int height, unsigned seed) {
    platform::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        const std::span<std::uint8_t> line = picture.scanLine(y);
        const std::string bytes = noiseBytes(line.size(), seed + static_cast<unsigned>(y));
        std::copy(bytes.begin(), bytes.end(), line.begin());
    }
    return picture;
}

}  // namespace test_support
