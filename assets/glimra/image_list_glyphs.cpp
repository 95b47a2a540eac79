#include "assets/glimra/glimra_assets.h"

#include <cstddef>
#include <string_view>

namespace glimra::assets {
namespace {

// Glyph 0: two green curved arrows chasing each other round a circle. Glyph 1: two black chevrons
// pointing left, each with a grey shadow below.
constexpr std::string_view kRows[kImageListHeight] = {
    "......................",
    "....GGG...............",
    "..GG...G.G.....KK...KK",
    ".G......GG....KKs..KKs",
    ".G.....GGG...KKs..KKs.",
    "G...........KKs..KKs..",
    "G..........KKs..KKs...",
    "..........GsKK..sKK...",
    "..........G.sKK..sKK..",
    ".GGG.....G...sKK..sKK.",
    ".GG......G....sKK..sKK",
    ".G.G...GG......ss...ss",
    "....GGG...............",
    "......................",
};

constexpr std::uint32_t colourOf(char letter) {
    switch (letter) {
    case 'G': return 0x109A28;
    case 'K': return 0x000000;
    case 's': return 0x9C9C9C;
    default: return kImageListTransparent;
    }
}

}  // namespace

std::array<std::uint32_t, kImageListWidth * kImageListHeight> imageListPixels() {
    std::array<std::uint32_t, kImageListWidth * kImageListHeight> pixels{};
    for (int y = 0; y < kImageListHeight; ++y) {
        for (int x = 0; x < kImageListWidth; ++x) {
            pixels[static_cast<std::size_t>(y * kImageListWidth + x)] = colourOf(kRows[y][static_cast<std::size_t>(x)]);
        }
    }
    return pixels;
}

}  // namespace glimra::assets
