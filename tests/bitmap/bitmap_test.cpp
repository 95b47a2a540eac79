/*
 * Tests Bitmap's pixel model: empty sizes, resizing, out-of-range access, scan-line layout,
 * clipped copying, filling, drawing and conversion to a mask. Pictures are written as rows of
 * letters through pictureOf.
 */
#include "bitmap/pixel_art.h"
#include "platform/bitmap/bitmap.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using testing_pixels::pictureOf;

TEST(Bitmap, AZeroSideGivesTheEmptyBitmap) {
    EXPECT_TRUE(Bitmap(0, 5).empty());
    // A negative side counts as zero.
    EXPECT_TRUE(Bitmap(5, -1).empty());
    EXPECT_EQ(Bitmap(3, 2, platform::kWhite), pictureOf({"www", "www"}));
}

TEST(Bitmap, ResizeKeepsTheTopLeftAndFillsNewPixelsBlack) {
    Bitmap picture = pictureOf({"rgb", "cmw"});
    // setSize takes width, then height: the 3x2 picture becomes 2 wide and 3 tall, and its third
    // row is new.
    picture.setSize(2, 3);
    EXPECT_EQ(picture, pictureOf({"rg", "cm", "kk"}));
    picture.setSize(0, 3);
    EXPECT_TRUE(picture.empty());
}

TEST(Bitmap, PixelsOutsideReadBlackAndIgnoreWrites) {
    Bitmap picture = pictureOf({"ww"});
    picture.setPixel(2, 0, platform::Rgb{1, 2, 3});
    picture.setPixel(-1, 0, platform::Rgb{1, 2, 3});
    EXPECT_EQ(picture, pictureOf({"ww"}));
    // Row 1 lies below the one-row picture.
    EXPECT_EQ(picture.pixel(0, 1), platform::kBlack);
}

TEST(Bitmap, ScanLineHoldsBlueGreenRed) {
    const Bitmap picture = pictureOf({"rk", "bo"});
    const auto row = picture.scanLine(1);
    // Two pixels take six bytes, so the scan line carries no padding to four bytes.
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(std::vector<std::uint8_t>(row.begin(), row.end()),
              (std::vector<std::uint8_t>{0xFF, 0, 0, 0, 0x80, 0xFF}));
}

struct CopyCase {
    const char* name;
    int x, y;
    platform::PixelRect from;
    std::vector<std::string> expected;
};

class BitmapCopyRect : public ::testing::TestWithParam<CopyCase> {};

TEST_P(BitmapCopyRect, CopiesTheOverlapOnly) {
    const Bitmap source = pictureOf({"rgb", "cmo"});
    Bitmap target(3, 3, platform::kWhite);
    target.copyRect(GetParam().x, GetParam().y, source, GetParam().from);
    EXPECT_EQ(target, pictureOf(GetParam().expected));
}

// In the source-left case, the rectangle's column -1 has no source pixel, so target column 0 stays
// white and source column 0 lands in column 1; with the destination at (-2,2), only source column
// 2 of row 0 falls inside, at (0,2).
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapCopyRect,
    ::testing::Values(CopyCase{"the_whole_source_at_the_corner", 0, 0, {0, 0, 3, 2}, {"rgb", "cmo", "www"}},
                      CopyCase{"a_part_moved_down_and_right", 1, 1, {1, 0, 2, 2}, {"www", "wgb", "wmo"}},
                      CopyCase{"a_rectangle_reaching_past_the_source", 0, 0, {2, 1, 5, 5}, {"oww", "www", "www"}},
                      CopyCase{"a_rectangle_starting_left_of_the_source", 0, 0, {-1, 0, 2, 1}, {"wrw", "www", "www"}},
                      CopyCase{"a_destination_left_of_the_target", -2, 2, {0, 0, 3, 2}, {"www", "www", "bww"}},
                      CopyCase{"a_destination_past_the_target", 3, 0, {0, 0, 3, 2}, {"www", "www", "www"}}),
    test_support::RowName());

TEST(Bitmap, CopyFromItselfShiftsWithoutSmearing) {
    Bitmap picture = pictureOf({"rgbc"});
    // Source and target overlap; the expected row is what a copy through a separate buffer gives,
    // with the last pixel keeping its own colour.
    picture.copyRect(0, 0, picture, {1, 0, 3, 1});
    EXPECT_EQ(picture, pictureOf({"gbcc"}));
}

TEST(Bitmap, FillsTheRectangleClippedToTheBitmap) {
    Bitmap picture(3, 2, platform::kWhite);
    // The rectangle covers x -1 to 1 and y 1 to 5; once clipped, only (0,1) and (1,1) change.
    picture.fillRect({-1, 1, 3, 5}, platform::kBlack);
    EXPECT_EQ(picture, pictureOf({"www", "kkw"}));
}

TEST(Bitmap, DrawsOpaqueClippedAtTheTargetEdge) {
    Bitmap target(3, 2, platform::kBlack);
    // Drawn at (2,-1), only the source pixel at (0,1) lands inside, at (2,0).
    pictureOf({"rg", "bw"}).drawOpaque(target, 2, -1);
    EXPECT_EQ(target, pictureOf({"kkb", "kkk"}));
}

TEST(Bitmap, TransparentDrawingLeavesOutTheCornerColourEverywhere) {
    Bitmap target(4, 2, platform::kWhite);
    // The top-left colour is also left out in the middle of the second row.
    pictureOf({"mrm", "gmb"}).drawTransparent(target, 1, 0);
    EXPECT_EQ(target, pictureOf({"wwrw", "wgwb"}));
}

TEST(Bitmap, MaskedDrawingShowsThePictureWhereTheMaskIsBlack) {
    Bitmap target(3, 1, platform::kWhite);
    pictureOf({"rgb"}).drawMasked(target, 0, 0, pictureOf({"kwk"}));
    EXPECT_EQ(target, pictureOf({"rwb"}));
}

TEST(Bitmap, AnEmptyBitmapOrAnEmptyMaskDrawsNothing) {
    Bitmap target(2, 1, platform::kWhite);
    Bitmap().drawOpaque(target, 0, 0);
    Bitmap().drawTransparent(target, 0, 0);
    pictureOf({"rg"}).drawMasked(target, 0, 0, Bitmap());
    EXPECT_EQ(target, pictureOf({"ww"}));
}

TEST(Bitmap, MaskIsWhiteWhereverTheCornerColourOccurs) {
    Bitmap picture = pictureOf({"yrg", "bym", "yyc"});
    picture.convertToMask();
    EXPECT_EQ(picture, pictureOf({"wkk", "kwk", "wwk"}));
    Bitmap empty;
    empty.convertToMask();
    EXPECT_TRUE(empty.empty());
}

}  // namespace
