// The shrink to the desktop size: the block bounds that the 32-bit steps give, the box average with
// its 65535 div N multiplier, the in-place diagonal sharpen, and the sources it refuses.

#include "glimra/core/shrink_picture.h"
#include "work_folder_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using glimra::blockBounds;
using glimra::ShrinkPicture;
using glimra_test::RowName;
using platform::Bitmap;
using platform::Rgb;

// Tests the shrink of a source picture to a 176 by 200 target through shrinkStep, blockBounds,
// ShrinkPicture and sharpenDiagonally. blockBounds splits each source dimension into as many
// blocks as the target has, at bounds that follow a step rounded to float. ShrinkPicture averages
// each block by multiplying its sum by 65535 divided by the block's pixel count and shifting right
// by 16. sharpenDiagonally then reworks the interior in place, weighing each pixel against its
// four diagonal neighbours. Border pixels keep their plain averages, so the averaging tests check
// only the border.
constexpr int kWidth = 176;
constexpr int kHeight = 200;

// Widths of the first count blocks, taken as differences of neighbouring bounds; bounds must hold
// at least count + 1 entries.
std::vector<int> widthsOf(const std::vector<int>& bounds, std::size_t count) {
    std::vector<int> widths;
    for (std::size_t k = 0; k < count; ++k) widths.push_back(bounds[k + 1] - bounds[k]);
    return widths;
}

struct BoundsCase {
    std::string name;
    int source;
    int target;
    // The step as a float widened to double. 640 / 176 rounds up to 3.6363637447357178, while 800
    // / 176 and 201 / 200 round down, and rounding down is what leaves a column or row out.
    double step;
    std::vector<int> firstBlocks;
    int lastBound;  // where the last block ends: the source size, or one less when the step leaves it out
};

class BlockBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(BlockBounds, FollowTheStepRoundedToAFloat) {
    const BoundsCase& row = GetParam();
    // Exact equality works because a float widens to double without change.
    EXPECT_EQ(static_cast<double>(glimra::shrinkStep(row.source, row.target)), row.step);
    const std::vector<int> bounds = blockBounds(row.source, row.target);
    // There is one bound more than blocks: block k spans from bounds[k] up to bounds[k + 1].
    ASSERT_EQ(bounds.size(), static_cast<std::size_t>(row.target) + 1);
    EXPECT_EQ(bounds.front(), 0);
    EXPECT_EQ(widthsOf(bounds, row.firstBlocks.size()), row.firstBlocks);
    EXPECT_EQ(bounds.back(), row.lastBound);
    // No block may be empty, even where the step is barely above one.
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) EXPECT_GE(bounds[k + 1] - bounds[k], 1) << "block " << k;
}

// The widths match truncating k times the step. For 640 the bounds run 0, 3, 7, 10, 14, 18, giving
// widths 3, 4, 3, 4, 4. For 800, 176 times a step just under 800 / 176 is about 799.99999, so the
// last bound is 799.
INSTANTIATE_TEST_SUITE_P(
    Shrink, BlockBounds,
    ::testing::Values(
        BoundsCase{"equal_size_one_column_each", 176, 176, 1.0, std::vector<int>(176, 1), 176},
        BoundsCase{"twice_as_wide_two_columns_each", 352, 176, 2.0, std::vector<int>(176, 2), 352},
        BoundsCase{
            "width_640_uses_every_column", 640, 176, 3.6363637447357178, {3, 4, 3, 4, 4, 3, 4, 4, 3, 4, 4, 3}, 640},
        BoundsCase{"height_480_uses_every_row", 480, 200, 2.4000000953674316, {2, 2, 3, 2, 3, 2, 2, 3, 2, 3}, 480},
        BoundsCase{"width_800_alternates_and_leaves_column_799",
                   800,
                   176,
                   4.545454502105713,
                   {4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5},
                   799},
        BoundsCase{"height_201_leaves_row_200", 201, 200, 1.0049999952316284, std::vector<int>(200, 1), 200}),
    RowName());

// The step 177 / 176 is about 1.0057, so bound 175 is 175.99 truncated to 175. Bound 176 is 177,
// so only the final block spans two columns.
TEST(BlockBounds, Width177GivesTheLastBlockTwoColumns) {
    const std::vector<int> bounds = blockBounds(177, 176);
    EXPECT_EQ(widthsOf(bounds, 175), std::vector<int>(175, 1));
    EXPECT_EQ(bounds[175], 175);
    EXPECT_EQ(bounds[176], 177);
}

// A channel's value 0..255 from the pixel and the channel, so no two neighbours agree.
using Pattern = std::function<std::uint8_t(int x, int y, int channel)>;

// Writes three bytes per pixel through scanLine, keeping the bitmap's own channel order.
Bitmap pictureOf(int width, int height, const Pattern& value) {
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.scanLine(y).data();
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = value(x, y, c);
        }
    }
    return picture;
}

// Reads the same three-byte layout that pictureOf writes.
std::uint8_t channel(const Bitmap& picture, int x, int y, int c) {
    return picture.scanLine(y)[static_cast<std::size_t>(x * 3 + c)];
}

// Every call expects the shrink to succeed, so a refusal shows up as a failure in the calling
// test.
Bitmap shrunk(Bitmap source) {
    Bitmap target(kWidth, kHeight);
    EXPECT_TRUE(ShrinkPicture(source, target));
    return target;
}

// The border keeps its box averages, so it shows them without the sharpen.
template <class Expected>
void expectBorder(const Bitmap& target, Expected expected) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Skips interior pixels, whose values the sharpen has changed.
            if (x != 0 && y != 0 && x != kWidth - 1 && y != kHeight - 1) continue;
            for (int c = 0; c < 3; ++c) {
                // ASSERT stops at the first wrong pixel, so one fault does not flood the output.
                ASSERT_EQ(channel(target, x, y, c), expected(x, y, c)) << "at " << x << "," << y << " channel " << c;
            }
        }
    }
}

TEST(ShrinkPicture, AtTheTargetSizeEveryValueDropsByOneAndZeroStays) {
    // Values wrap modulo 256 and include 0, so both the drop by one and the stay at zero occur.
    const Pattern value = [](int x, int y, int c) { return static_cast<std::uint8_t>(x * 7 + y * 3 + c * 85); };
    expectBorder(shrunk(pictureOf(kWidth, kHeight, value)),
                 [&](int x, int y, int c) { return value(x, y, c) == 0 ? 0 : value(x, y, c) - 1; });
}

TEST(ShrinkPicture, UniformSourcesGiveOneLessEverywhere) {
    // The last: blocks of 259 rows, whose sums of 255 no longer fit 16 bits.
    for (auto [width, height] :
         {std::pair{176, 200}, {177, 201}, {352, 400}, {640, 480}, {800, 1300}, {2816, 3200}, {176, 51800}}) {
        // The sizes cover the exact target, one over in each dimension, even and uneven multiples,
        // and 2816 x 3200 with 16 by 16 blocks.
        Bitmap source(width, height, Rgb{255, 128, 0});
        const Bitmap target = shrunk(source);
        // The interior matches too, because the sharpen's weights add up to one: (12 x 254 - 4 x
        // 254) / 8 keeps 254.
        EXPECT_EQ(target, Bitmap(kWidth, kHeight, Rgb{254, 127, 0})) << width << "x" << height;
    }
}

TEST(ShrinkPicture, FourPixelsOf10To40AverageTo24) {
    const Pattern quarters = [](int x, int y, int) {
        // Each 2 by 2 block holds 10, 20, 30 and 40. Their sum 100 times 65535 / 4 = 16383 is
        // 1638300, which shifted right by 16 gives 24, not the exact 25.
        return static_cast<std::uint8_t>(10 * (1 + x % 2 + 2 * (y % 2)));
    };
    EXPECT_EQ(shrunk(pictureOf(352, 400, quarters)), Bitmap(kWidth, kHeight, Rgb{24, 24, 24}));
}

TEST(ShrinkPicture, TheColumnAndRowTheStepLeavesOutAreNeverRead) {
    // Column 799 of an 800-wide source and row 200 of a 201-high one.
    const Pattern lastColumnBright = [](int x, int, int) { return static_cast<std::uint8_t>(x == 799 ? 255 : 90); };
    // Blocks of 4 or 5 columns of 90 both give 89 (360 x 16383 >> 16 and 450 x 13107 >> 16). A
    // block that read the bright column would come out higher.
    EXPECT_EQ(shrunk(pictureOf(800, 200, lastColumnBright)), Bitmap(kWidth, kHeight, Rgb{89, 89, 89}));
    const Pattern lastRowBright = [](int, int y, int) { return static_cast<std::uint8_t>(y == 200 ? 255 : 90); };
    EXPECT_EQ(shrunk(pictureOf(176, 201, lastRowBright)), Bitmap(kWidth, kHeight, Rgb{89, 89, 89}));
}

TEST(ShrinkPicture, BlocksOfUnevenSizeAverageTheirOwnPixels) {
    // 640x480: blocks of 3 or 4 columns by 2 or 3 rows; each border value against the sum over its block.
    const Pattern noise = [](int x, int y, int c) {
        // A scrambled value per pixel and channel, so a sum taken over the wrong pixels would
        // show.
        return static_cast<std::uint8_t>(
            (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y * 40503 + c * 977)) >> 7);
    };
    const std::vector<int> columns = blockBounds(640, kWidth);
    const std::vector<int> rows = blockBounds(480, kHeight);
    expectBorder(shrunk(pictureOf(640, 480, noise)), [&](int x, int y, int c) {
        std::uint32_t sum = 0;
        for (int sy = rows[y]; sy < rows[y + 1]; ++sy) {
            for (int sx = columns[x]; sx < columns[x + 1]; ++sx) sum += noise(sx, sy, c);
        }
        const auto n = static_cast<std::uint32_t>((rows[y + 1] - rows[y]) * (columns[x + 1] - columns[x]));
        // The same arithmetic as the shrink: n is the block's pixel count, 65535 / n uses integer
        // division, and the product stays within 32 bits.
        return static_cast<int>(sum * (65535 / n) >> 16);
    });
}

TEST(ShrinkPicture, SourcesNarrowerOrLowerAreRefusedAndTheTargetIsNotWritten) {
    // One row short, one column short, and an empty source.
    for (auto [width, height] : {std::pair{176, 199}, {175, 200}, {0, 0}}) {
        Bitmap source(width, height, Rgb{10, 20, 30});
        Bitmap target(kWidth, kHeight, Rgb{1, 2, 3});
        EXPECT_FALSE(ShrinkPicture(source, target)) << width << "x" << height;
        // The target still holds its pre-filled colour, which shows the refused shrink did not
        // write to it.
        EXPECT_EQ(target, Bitmap(kWidth, kHeight, Rgb{1, 2, 3}));
    }
}

// expected is (12 x centre - 4 x diagonals) / 8, truncated and clamped to 0..255.
struct SharpenCase {
    std::string name;
    std::uint8_t centre;
    std::uint8_t diagonals;
    std::uint8_t expected;
};

class Sharpen : public ::testing::TestWithParam<SharpenCase> {};

TEST_P(Sharpen, WeighsTheCentreAgainstItsDiagonals) {
    // The straight neighbours hold another value: they must not count.
    const SharpenCase& row = GetParam();
    // Only (1,1) lies inside the border, so it is the one pixel that gets sharpened.
    Bitmap picture(3, 3, Rgb{77, 77, 77});
    for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}, {2, 2}})
        picture.setPixel(x, y, Rgb{row.diagonals, row.diagonals, row.diagonals});
    picture.setPixel(1, 1, Rgb{row.centre, row.centre, row.centre});
    glimra::sharpenDiagonally(picture);
    EXPECT_EQ(picture.pixel(1, 1), (Rgb{row.expected, row.expected, row.expected}));
    // A straight neighbour on the border keeps its value.
    EXPECT_EQ(picture.pixel(1, 0), (Rgb{77, 77, 77}));
}

// (1200 - 0) / 8 = 150; (2400 - 400) / 8 = 250; (132 - 40) / 8 = 11.5 truncates to 11; 3000 / 8 =
// 375 clamps to 255; -1020 / 8 clamps to 0.
INSTANTIATE_TEST_SUITE_P(Shrink, Sharpen,
                         ::testing::Values(SharpenCase{"centre_100_diagonals_0", 100, 0, 150},
                                           SharpenCase{"centre_200_diagonals_100", 200, 100, 250},
                                           SharpenCase{"centre_11_diagonals_10_truncates", 11, 10, 11},
                                           SharpenCase{"centre_250_diagonals_0_clamps_high", 250, 0, 255},
                                           SharpenCase{"centre_0_diagonals_255_clamps_low", 0, 255, 0}),
                         RowName());

TEST(Sharpen, TakesTheRowAboveAlreadySharpenedAndTheRowBelowNotYet) {
    // (1,1) becomes (12 x 200 - 400) / 8 = 250; then (2,2) sees it: (1200 - 250 - 300) / 8 = 81, where
    // the unsharpened 200 would give 87. Row 3 is the border and stays.
    Bitmap picture(5, 4, Rgb{100, 100, 100});
    picture.setPixel(1, 1, Rgb{200, 200, 200});
    glimra::sharpenDiagonally(picture);
    EXPECT_EQ(picture.pixel(1, 1).red, 250);
    EXPECT_EQ(picture.pixel(2, 2).red, 81);
    // (3,1) is sharpened before row 2 changes and all its diagonals are still 100, so it stays
    // 100.
    EXPECT_EQ(picture.pixel(3, 1).red, 100);
}

}  // namespace
