// The help text, the about banner and the image list's glyphs that the window carries.

#include "assets/glimra/glimra_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Splits on CR LF only; a lone LF stays inside its line. The rest after the last CR LF is always
// added, so "a\r\n" gives {"a", ""} and an empty text gives {""}.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
        lines.push_back(text.substr(start, at - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Characters, not bytes: the Cyrillic letters take two bytes each in UTF-8.
std::size_t charactersIn(const std::string& utf8) {
    // Counts every byte that is not a continuation byte 10xxxxxx. A two-byte letter adds one.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

TEST(CarriedTexts, HelpTextHasFourteenLinesWithTwoEmptyOnes) {
    const std::string help = glimra::assets::helpText();
    EXPECT_EQ(charactersIn(help), 607u);
    // Thirteen LFs together with fourteen lines split on CR LF means no LF stands without its CR.
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 13);  // every one of them after a CR
    const auto lines = linesOf(help);
    ASSERT_EQ(lines.size(), 14u);
    std::size_t longest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 2 || i == 8) {
            EXPECT_TRUE(lines[i].empty()) << "line " << i + 1;
        } else {
            EXPECT_EQ(lines[i].front(), ' ') << "line " << i + 1;
        }
        longest = std::max(longest, charactersIn(lines[i]));
    }
    EXPECT_EQ(longest, 60u);
    EXPECT_NE(help.find("Siemens SX1"), std::string::npos);
    EXPECT_NE(help.find("\"SIS\""), std::string::npos);
    EXPECT_NE(help.find("\"Build\""), std::string::npos);
}

TEST(CarriedTexts, AboutBannerIsNineEmptyLinesThenNineLinesOfArt) {
    const std::string banner = glimra::assets::aboutBanner();
    // Bytes, not characters: the banner is compared by size.
    EXPECT_EQ(banner.size(), 789u);
    const auto lines = linesOf(banner);
    ASSERT_EQ(lines.size(), 18u);
    const std::set<char> allowed{' ', '$', '_', '|', '/', '\\'};
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_TRUE(lines[i].empty()) << "line " << i + 1;
    }
    for (std::size_t i = 9; i < 18; ++i) {
        // Art lines are 59 to 99 bytes long and use only the allowed characters.
        EXPECT_GE(lines[i].size(), 59u) << "line " << i + 1;
        EXPECT_LE(lines[i].size(), 99u) << "line " << i + 1;
        EXPECT_TRUE(std::all_of(lines[i].begin(), lines[i].end(), [&](char c) { return allowed.count(c) == 1; }))
            << "line " << i + 1;
    }
}

TEST(CarriedTexts, GlyphsAreGreenArrowsAndBlackChevronsWithGreyShadowsOnWhite) {
    using namespace glimra::assets;
    const auto pixels = imageListPixels();
    // Glyph g covers columns 11g to 11g+10 over the full height. The pixels run row by row,
    // kImageListWidth to a row.
    auto coloursOfGlyph = [&](int glyph) {
        std::set<std::uint32_t> colours;
        for (int y = 0; y < kImageListHeight; ++y) {
            for (int x = glyph * 11; x < glyph * 11 + 11; ++x) {
                colours.insert(pixels[static_cast<std::size_t>(y * kImageListWidth + x)]);
            }
        }
        return colours;
    };
    EXPECT_EQ(pixels[0], kImageListTransparent);
    const auto arrows = coloursOfGlyph(0);
    ASSERT_EQ(arrows.size(), 2u);
    // With exactly two colours, at least one is not white, so the dereference is safe. Read as
    // 0xRRGGBB, its green byte must exceed both red and blue.
    const std::uint32_t green = *std::find_if(arrows.begin(), arrows.end(), [](auto c) { return c != 0xFFFFFF; });
    EXPECT_GT((green >> 8) & 0xFF, (green >> 16) & 0xFF);
    EXPECT_GT((green >> 8) & 0xFF, green & 0xFF);
    const auto chevrons = coloursOfGlyph(1);
    // Exactly three colours, one of them black.
    EXPECT_EQ(chevrons.size(), 3u);
    EXPECT_EQ(chevrons.count(0x000000), 1u);
}

}  // namespace
