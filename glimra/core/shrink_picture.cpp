#include "glimra/core/shrink_picture.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace glimra {
namespace {

using platform::Bitmap;
constexpr int kChannels = Bitmap::kBytesPerPixel;

// Up to 257 rows of bytes add up within 16 bits (257 x 255 = 65535).
constexpr int kRowsPerShortSum = 257;

// The bulk of the work: pieces of a fixed length let the compiler add many values at once.
template <class Sum, class Part>
void addInto(Sum* __restrict sums, const Part* __restrict values, std::size_t count) {
    constexpr std::size_t kPiece = 16;
    std::size_t at = 0;
    for (; at + kPiece <= count; at += kPiece) {
        for (std::size_t i = 0; i < kPiece; ++i) sums[at + i] = static_cast<Sum>(sums[at + i] + values[at + i]);
    }
    for (; at < count; ++at) sums[at] = static_cast<Sum>(sums[at] + values[at]);
}

// Sums of 16 bits keep the running sums small enough to stay in the fastest cache.
struct ColumnSums {
    std::vector<std::uint32_t> total;
    std::vector<std::uint16_t> part;
};

// Each channel of a target row becomes (S x K) >> 16 with K = 65535 div N, N the pixels of the block.
// The source rows of the block are first summed column by column, so each source byte is read once.
void averageRow(const Bitmap& source, int firstRow, int endRow, const std::vector<int>& columns, ColumnSums& sums,
                std::span<std::uint8_t> target) {
    const std::size_t usedBytes = static_cast<std::size_t>(columns.back()) * kChannels;
    std::fill_n(sums.total.begin(), usedBytes, 0u);
    for (int y = firstRow; y < endRow; y += kRowsPerShortSum) {
        std::fill_n(sums.part.begin(), usedBytes, std::uint16_t{0});
        for (int row = y; row < std::min(endRow, y + kRowsPerShortSum); ++row) {
            addInto(sums.part.data(), source.scanLine(row).data(), usedBytes);
        }
        addInto(sums.total.data(), sums.part.data(), usedBytes);
    }
    const std::vector<std::uint32_t>& columnSums = sums.total;
    const auto rows = static_cast<std::uint32_t>(endRow - firstRow);
    for (std::size_t x = 0; x + 1 < columns.size(); ++x) {
        const auto first = static_cast<std::size_t>(columns[x]) * kChannels;
        const auto end = static_cast<std::size_t>(columns[x + 1]) * kChannels;
        const std::uint32_t k = 65535u / (rows * static_cast<std::uint32_t>(columns[x + 1] - columns[x]));
        std::uint32_t block[kChannels] = {};
        for (std::size_t at = first; at < end; at += kChannels) {
            for (int c = 0; c < kChannels; ++c) block[c] += columnSums[at + static_cast<std::size_t>(c)];
        }
        for (int c = 0; c < kChannels; ++c) {
            target[x * kChannels + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((block[c] * k) >> 16);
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
    const std::size_t usedBytes = static_cast<std::size_t>(columns.back()) * kChannels;
    ColumnSums columnSums{std::vector<std::uint32_t>(usedBytes), std::vector<std::uint16_t>(usedBytes)};
    for (int y = 0; y < target.height(); ++y) {
        averageRow(source, rows[static_cast<std::size_t>(y)], rows[static_cast<std::size_t>(y) + 1], columns,
                   columnSums, target.scanLine(y));
    }
    if (target.height() >= 3) sharpenDiagonally(target);
    return true;
}

}  // namespace glimra
