#include "glimra/core/shrink_picture.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace glimra {
namespace {

using platform::Bitmap;
constexpr int kChannels = Bitmap::kBytesPerPixel;

// Each channel of a target row becomes (S x K) >> 16 with K = 65535 div N, N the pixels of the block.
// The source rows of the block are first summed column by column, so each source byte is read once.
void averageRow(const Bitmap& source, int firstRow, int endRow, const std::vector<int>& columns,
                std::vector<std::uint32_t>& columnSums, std::span<std::uint8_t> target) {
    const std::size_t usedBytes = static_cast<std::size_t>(columns.back()) * kChannels;
    std::fill_n(columnSums.begin(), usedBytes, 0u);
    for (int y = firstRow; y < endRow; ++y) {
        const std::uint8_t* row = source.scanLine(y).data();
        for (std::size_t at = 0; at < usedBytes; ++at) columnSums[at] += row[at];
    }
    const auto rows = static_cast<std::uint32_t>(endRow - firstRow);
    for (std::size_t x = 0; x + 1 < columns.size(); ++x) {
        const auto first = static_cast<std::size_t>(columns[x]) * kChannels;
        const auto end = static_cast<std::size_t>(columns[x + 1]) * kChannels;
        const std::uint32_t k = 65535u / (rows * static_cast<std::uint32_t>(columns[x + 1] - columns[x]));
        std::uint32_t sums[kChannels] = {};
        for (std::size_t at = first; at < end; at += kChannels) {
            for (int c = 0; c < kChannels; ++c) sums[c] += columnSums[at + static_cast<std::size_t>(c)];
        }
        for (int c = 0; c < kChannels; ++c) {
            target[x * kChannels + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sums[c] * k) >> 16);
        }
    }
}

}  // namespace

// The row below is not sharpened yet, and a pixel's own row is never read but for the pixel itself, so
// the order within a row does not matter.
void sharpenDiagonally(Bitmap& picture) {
    const int width = picture.width();
    for (int y = 1; y + 1 < picture.height(); ++y) {
        const std::uint8_t* above = picture.scanLine(y - 1).data();
        const std::uint8_t* below = picture.scanLine(y + 1).data();
        std::uint8_t* row = picture.scanLine(y).data();
        for (int x = 1; x + 1 < width; ++x) {
            for (int c = 0; c < kChannels; ++c) {
                const int left = (x - 1) * kChannels + c;
                const int right = (x + 1) * kChannels + c;
                const int diagonals = above[left] + above[right] + below[left] + below[right];
                const int value = (12 * row[x * kChannels + c] - diagonals) / 8;
                row[x * kChannels + c] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
            }
        }
    }
}

float shrinkStep(int sourceSize, int targetSize) {
    return static_cast<float>(1.0 / (static_cast<double>(targetSize) / static_cast<double>(sourceSize)));
}

std::vector<int> blockBounds(int sourceSize, int targetSize) {
    const double step = shrinkStep(sourceSize, targetSize);
    std::vector<int> bounds(static_cast<std::size_t>(targetSize) + 1);
    for (int k = 0; k <= targetSize; ++k) bounds[static_cast<std::size_t>(k)] = static_cast<int>(k * step);
    return bounds;
}

bool ShrinkPicture(Bitmap& source, Bitmap& target) {
    // Our bitmaps hold 24-bit pixels only, so the conversion to 24 bits has nothing to do.
    if (target.empty() || target.height() > source.height() || source.width() < target.width()) return false;
    const std::vector<int> columns = blockBounds(source.width(), target.width());
    const std::vector<int> rows = blockBounds(source.height(), target.height());
    std::vector<std::uint32_t> columnSums(static_cast<std::size_t>(columns.back()) * kChannels);
    for (int y = 0; y < target.height(); ++y) {
        averageRow(source, rows[static_cast<std::size_t>(y)], rows[static_cast<std::size_t>(y) + 1], columns,
                   columnSums, target.scanLine(y));
    }
    if (target.height() >= 3) sharpenDiagonally(target);
    return true;
}

}  // namespace glimra
