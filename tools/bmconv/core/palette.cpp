#include "tools/bmconv/core/palette.h"

#include <atomic>
#include <cstdlib>
#include <vector>

namespace bmconv {

namespace {

using platform::Rgb;

constexpr Rgb rgb(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

constexpr std::array<platform::Rgb, 16> kPalette16 = {
    rgb(0x000000), rgb(0x555555), rgb(0x800000), rgb(0x808000), rgb(0x008000), rgb(0xFF0000),
    rgb(0xFFFF00), rgb(0x00FF00), rgb(0xFF00FF), rgb(0x0000FF), rgb(0x00FFFF), rgb(0x800080),
    rgb(0x000080), rgb(0x008080), rgb(0xAAAAAA), rgb(0xFFFFFF),
};

// The 40 shades between the two halves of the colour cube, indices 108 to 147.
constexpr std::array<std::uint32_t, 40> kExtraShades = {
    0x111111, 0x222222, 0x444444, 0x555555, 0x777777, 0x110000, 0x220000, 0x440000, 0x550000, 0x770000,
    0x001100, 0x002200, 0x004400, 0x005500, 0x007700, 0x000011, 0x000022, 0x000044, 0x000055, 0x000077,
    0x000088, 0x0000AA, 0x0000BB, 0x0000DD, 0x0000EE, 0x008800, 0x00AA00, 0x00BB00, 0x00DD00, 0x00EE00,
    0x880000, 0xAA0000, 0xBB0000, 0xDD0000, 0xEE0000, 0x888888, 0xAAAAAA, 0xBBBBBB, 0xDDDDDD, 0xEEEEEE,
};
constexpr int kFirstExtraShade = 108;

std::array<Rgb, 256> makePalette256() {
    std::array<Rgb, 256> palette{};
    for (int index = 0; index < 256; ++index) {
        const int extra = index - kFirstExtraShade;
        if (extra >= 0 && extra < static_cast<int>(kExtraShades.size())) {
            palette[index] = rgb(kExtraShades[extra]);
            continue;
        }
        const int cube = extra < 0 ? index : index - static_cast<int>(kExtraShades.size());
        palette[index] = {static_cast<std::uint8_t>(cube % 6 * 0x33), static_cast<std::uint8_t>(cube / 6 % 6 * 0x33),
                          static_cast<std::uint8_t>(cube / 36 * 0x33)};
    }
    return palette;
}

int distanceBetween(Rgb a, Rgb b) {
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

template <std::size_t N>
std::uint8_t nearestEntry(const std::array<Rgb, N>& palette, Rgb colour) {
    int best = 0, bestDistance = 1 << 30;
    for (std::size_t i = 0; i < N; ++i) {
        const int distance = distanceBetween(palette[i], colour);
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// What nearestEntry gives on the 256 colours, without measuring them all: the distance is a sum over
// channels, so the nearest entry of the colour cube has the nearest level in each channel (the lowest
// on a tie, which is also the lowest index), and only it and the 40 extra shades are compared.
std::uint8_t nearestEntry256(Rgb colour) {
    auto nearestLevel = [](int value) {
        int best = 0;
        for (int level = 1; level < 6; ++level) {
            if (std::abs(level * 0x33 - value) < std::abs(best * 0x33 - value)) best = level;
        }
        return best;
    };
    const int cube = nearestLevel(colour.red) + 6 * nearestLevel(colour.green) + 36 * nearestLevel(colour.blue);
    int best = cube < kFirstExtraShade ? cube : cube + static_cast<int>(kExtraShades.size());
    int bestDistance = distanceBetween(palette256()[static_cast<std::size_t>(best)], colour);
    for (std::size_t shade = 0; shade < kExtraShades.size(); ++shade) {
        const int index = kFirstExtraShade + static_cast<int>(shade);
        const int distance = distanceBetween(rgb(kExtraShades[shade]), colour);
        if (distance < bestDistance || (distance == bestDistance && index < best)) {
            best = index;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// One entry per cell of channels cut to `bits` bits (red lowest), each cell represented by `level`.
template <std::size_t N, class Level>
std::vector<std::uint8_t> inverseTable(const std::array<Rgb, N>& palette, int bits, Level level) {
    const int cells = 1 << bits;
    std::vector<std::uint8_t> table(static_cast<std::size_t>(cells * cells * cells));
    for (int blue = 0; blue < cells; ++blue)
        for (int green = 0; green < cells; ++green)
            for (int red = 0; red < cells; ++red)
                table[static_cast<std::size_t>((blue * cells + green) * cells + red)] =
                    nearestEntry(palette, {level(red), level(green), level(blue)});
    return table;
}

}  // namespace

const std::array<Rgb, 16>& palette16() { return kPalette16; }

const std::array<Rgb, 256>& palette256() {
    static const std::array<Rgb, 256> palette = makePalette256();
    return palette;
}

std::uint8_t nearestIndex16(Rgb colour) {
    static const std::vector<std::uint8_t> table =
        inverseTable(kPalette16, 3, [](int cell) { return static_cast<std::uint8_t>(cell * 255 / 7); });
    return table[static_cast<std::size_t>(colour.red >> 5 | (colour.green >> 5) << 3 | (colour.blue >> 5) << 6)];
}

// Filled cell by cell as colours meet it: a theme's icons use a few hundred of the 4096 cells. Pictures
// are converted side by side; two threads filling one cell store the same value.
std::uint8_t nearestIndex256(Rgb colour) {
    static std::array<std::atomic<std::uint16_t>, 4096> table{};  // 0: not yet; else the index + 1
    std::atomic<std::uint16_t>& cell =
        table[static_cast<std::size_t>(colour.red >> 4 | (colour.green >> 4) << 4 | (colour.blue >> 4) << 8)];
    std::uint16_t known = cell.load(std::memory_order_relaxed);
    if (known == 0) {
        auto level = [](std::uint8_t channel) { return static_cast<std::uint8_t>((channel >> 4) * 17); };
        known = static_cast<std::uint16_t>(nearestEntry256({level(colour.red), level(colour.green), level(colour.blue)}) + 1);
        cell.store(known, std::memory_order_relaxed);
    }
    return static_cast<std::uint8_t>(known - 1);
}

std::uint8_t greyLevel(Rgb colour) {
    return static_cast<std::uint8_t>((2 * colour.red + 5 * colour.green + colour.blue) / 8);
}

}  // namespace bmconv

