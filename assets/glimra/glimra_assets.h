#pragma once
// What Glimra's window carries of its own: the help text, the about banner and the two glyphs of its
// image list.

#include <array>
#include <cstdint>
#include <string>

namespace glimra::assets {

// UTF-8, lines separated by CR LF, no line break at the end.
std::string helpText();
std::string aboutBanner();

// The image list's picture: two glyphs of 11x14 side by side, 0xRRGGBB row by row from the top;
// white is its transparent colour.
inline constexpr int kImageListWidth = 22;
inline constexpr int kImageListHeight = 14;
inline constexpr std::uint32_t kImageListTransparent = 0xFFFFFF;
std::array<std::uint32_t, kImageListWidth * kImageListHeight> imageListPixels();

}  // namespace glimra::assets
