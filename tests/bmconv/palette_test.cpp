/*
 * Pins the fixed tables and colour reductions that bmconv uses: the UID checksum, the 16- and
 * 256-entry palettes, the nearest-entry searches and the grey level. The 256-entry search is
 * compared with a brute-force search over a 4096-cell grid. The last palette test shows that a
 * colour is first cut to a cell and only then matched.
 */
#include "tools/bmconv/core/palette.h"
#include "tools/bmconv/core/uid_checksum.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::Rgb;

TEST(UidChecksum, ComesToTheConstantOfEveryMultiBitmapFile) {
    // The damaged-checksum case in the reader tests stores one less than this value.
    EXPECT_EQ(bmconv::uidChecksum(0x10000037, 0x10000042, 0), 0x47396439u);
}

TEST(UidChecksum, ChangesWithTheThirdUid) {
    EXPECT_NE(bmconv::uidChecksum(0x10000037, 0x10000042, 1), 0x47396439u);
}

// The asserts fit a 6 x 6 x 6 cube in steps of 0x33, with red changing fastest and blue slowest.
// Its first 108 entries fill 0x00 to 0x6B and the rest start at 0x94; the 40 extra shades at 0x6C
// to 0x93 run from 0x111111 to 0xEEEEEE.
TEST(Palette256, HasTheCubeAroundTheFortyExtraShades) {
    const auto& palette = bmconv::palette256();
    EXPECT_EQ(palette[0x00], (Rgb{0, 0, 0}));
    EXPECT_EQ(palette[0x05], (Rgb{0xFF, 0, 0}));
    EXPECT_EQ(palette[0x24], (Rgb{0, 0, 0x33}));
    EXPECT_EQ(palette[0x6B], (Rgb{0xFF, 0xFF, 0x66}));
    EXPECT_EQ(palette[0x6C], (Rgb{0x11, 0x11, 0x11}));
    EXPECT_EQ(palette[0x93], (Rgb{0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(palette[0x94], (Rgb{0, 0, 0x99}));
    EXPECT_EQ(palette[0xFF], (Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(Palette, EveryEntryMapsBackToItsOwnIndex) {
    // Since a tie picks the lowest index, every entry mapping to itself also shows that no two
    // entries are equal.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(bmconv::nearestIndex16(bmconv::palette16()[i]), i);
    for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(bmconv::nearestIndex256(bmconv::palette256()[i]), i);
}

// Every cell against a plain search of all 256 entries (the lowest index on a tie).
TEST(Palette, FindsTheNearestEntryOfEveryCell) {
    const auto& palette = bmconv::palette256();
    for (int cell = 0; cell < 4096; ++cell) {
        // Each 4-bit field of cell, times 17, gives a level from 0x00 to 0xFF: red from the low
        // bits, blue from the top.
        const Rgb colour{static_cast<std::uint8_t>((cell & 15) * 17), static_cast<std::uint8_t>((cell >> 4 & 15) * 17),
                         static_cast<std::uint8_t>((cell >> 8) * 17)};
        std::size_t best = 0;
        // Starts above the largest possible distance, 3 x 255; the strict < keeps the lowest index
        // on a tie.
        int bestDistance = 1 << 30;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const int distance = std::abs(palette[i].red - colour.red) + std::abs(palette[i].green - colour.green) +
                                 std::abs(palette[i].blue - colour.blue);
            if (distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        ASSERT_EQ(bmconv::nearestIndex256(colour), best) << cell;
    }
}

TEST(Palette, MapsTheTruncatedColourNotTheFullOne) {
    // 0x1F cuts to cell 1 (0x11 a channel), which lies nearest the extra shade 0x111111, although
    // 0x1F1F1F itself lies nearer 0x222222.
    EXPECT_EQ(bmconv::nearestIndex256({0x1F, 0x1F, 0x1F}), 0x6C);
    // Cells of 3 bits: 0x9F cuts to 4, represented by 145, nearest light grey AAAAAA.
    EXPECT_EQ(bmconv::nearestIndex16({0x9F, 0x9F, 0x9F}), 14);
}

TEST(GreyLevel, WeighsGreenMost) {
    // The four results fit weights of a quarter, five eighths and an eighth with the fraction
    // dropped: 255 / 4 = 63.75 gives 63. Because the weights add up to one, grey 128 stays 128.
    EXPECT_EQ(bmconv::greyLevel({255, 0, 0}), 63);
    EXPECT_EQ(bmconv::greyLevel({0, 255, 0}), 159);
    EXPECT_EQ(bmconv::greyLevel({0, 0, 255}), 31);
    EXPECT_EQ(bmconv::greyLevel({128, 128, 128}), 128);
}

}  // namespace
