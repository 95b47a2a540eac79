/*
 * Checks the BMP encoder three ways: byte for byte on a 2x2 true-colour file, by decoding its
 * output again for every width that needs a different amount of row padding, and with a two-entry
 * colour table that must still take colours it lacks.
 */
#include "bitmap/bmp_bytes.h"
#include "bitmap/pixel_art.h"
#include "platform/bitmap/bmp.h"

#include <gtest/gtest.h>

namespace {

using testing_bmp::hex;
using testing_pixels::pictureOf;

TEST(BmpWriter, Writes24BitsBottomUpWithFFPadding) {
    const auto bytes = platform::encodeBmp(pictureOf({"rg", "bk"}));
    // 70 bytes: a 14-byte file header with the pixels at offset 54, a 40-byte info header for 2x2
    // at 24 bits with compression and the other fields zero, then rows of 6 pixel bytes padded to
    // 8 with FF. The bottom row comes first: blue and black in BGR order, then red and green.
    EXPECT_EQ(bytes, hex("42 4D 46 00 00 00 00 00 00 00 36 00 00 00"
                         " 28 00 00 00 02 00 00 00 02 00 00 00 01 00 18 00"
                         " 00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
                         " FF 00 00 00 00 00 FF FF   00 00 FF 00 FF 00 FF FF"));
}

TEST(BmpWriter, ReadsBackWhatItWroteForEveryPadding) {
    // Rows of 3, 6, 9, 12 and 15 bytes need 1, 2, 3, 0 and 1 bytes of padding.
    for (int width = 1; width <= 5; ++width) {
        platform::Bitmap picture(width, 3);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < 3; ++y)
                picture.setPixel(x, y, {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(70 * y), 9});
        const auto back = platform::decodeBmp(platform::encodeBmp(picture));
        ASSERT_TRUE(back.ok()) << back.error().reason;
        EXPECT_EQ(back->bitmap, picture) << "width " << width;
    }
}

TEST(BmpWriter, GivesAColourMissingFromTheColourTableTheNearestEntry) {
    platform::BmpFormat twoColours{1, {platform::kBlack, platform::kWhite}, {}};
    platform::Bitmap picture(3, 1);
    picture.setPixel(0, 0, {200, 190, 210});
    picture.setPixel(1, 0, {40, 60, 50});
    picture.setPixel(2, 0, platform::kWhite);
    const auto back = platform::decodeBmp(platform::encodeBmp(picture, twoColours));
    ASSERT_TRUE(back.ok()) << back.error().reason;
    EXPECT_EQ(back->bitmap, pictureOf({"wkw"}));
    EXPECT_EQ(back->format, twoColours);
}

}  // namespace
