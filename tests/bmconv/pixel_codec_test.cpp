/*
 * Tests the pixel layout of encodePixels and decodePixels at every depth, both alone and through a
 * whole file made by writeMbm and read back by readMbm and decodeRecord. The layout cases fix bit
 * order, channel order and padding. The round-trip cases state, for each depth, which colour a
 * source pixel must come back as, using the same greyLevel, palette and nearest-entry functions.
 * The alpha case shows a 32-bit mode with alpha carrying a second bitmap in the fourth byte, which
 * decodePixels returns beside the picture.
 */
#include "bitmap/bmp_bytes.h"
#include "bitmap/pixel_art.h"
#include "support/core/row_name.h"
#include "tools/bmconv/core/palette.h"
#include "tools/bmconv/core/mbm_reader.h"
#include "tools/bmconv/core/mbm_writer.h"
#include "tools/bmconv/core/pixel_codec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using bmconv::BitmapMode;
using bmconv::ColourFlag;
using platform::Bitmap;
using platform::Rgb;
using testing_bmp::hex;

constexpr BitmapMode grey(int bits) { return {bits, ColourFlag::grey}; }
constexpr BitmapMode colour(int bits) { return {bits, ColourFlag::colour}; }

// Builds a one-row bitmap holding the pixels from left to right.
Bitmap row(std::vector<Rgb> pixels) {
    Bitmap bitmap(static_cast<int>(pixels.size()), 1);
    for (int x = 0; x < bitmap.width(); ++x) bitmap.setPixel(x, 0, pixels[static_cast<std::size_t>(x)]);
    return bitmap;
}

Rgb greyOf(std::uint8_t level) { return {level, level, level}; }

struct LayoutCase {
    std::string name;
    BitmapMode mode;
    Bitmap picture;
    testing_bmp::Bytes data;
};

class PixelLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PixelLayout, PutsTheLeftmostPixelInTheLowBits) {
    // An empty Bitmap() passes no alpha.
    EXPECT_EQ(bmconv::encodePixels(GetParam().picture, GetParam().mode, Bitmap()), GetParam().data);
}

// At one and two bits, white is stored as all ones and black as zero.
const Rgb kW = platform::kWhite, kB = platform::kBlack;

// At one bit, the ten pixels give 0x01 and then 0x02 with ones in the six unused bits, hence 0xFE;
// FF fills the rest, and each row is padded on its own. At two bits, the levels 3, 0, 1, 2 packed
// from the low bits give 0x93. At twelve bits, red is 0x0F00 and blue 0x000F, low byte first. At
// 24 and 32 bits the bytes go blue, green, red.
INSTANTIATE_TEST_SUITE_P(
    Examples, PixelLayout,
    ::testing::Values(
        LayoutCase{"one bit with padding ones", grey(1), row({kW, kB, kB, kB, kB, kB, kB, kB, kB, kW}), hex("01 FE FF FF")},
        LayoutCase{"two bits", grey(2), row({kW, kB, greyOf(0x55), greyOf(0xAA)}), hex("93 FF FF FF")},
        LayoutCase{"four bits low nibble first", grey(4), row({greyOf(17), greyOf(34)}), hex("21 FF FF FF")},
        LayoutCase{"twelve bits red then blue", colour(12), row({{255, 0, 0}, {0, 0, 255}}), hex("00 0F 0F 00")},
        LayoutCase{"sixteen bits red and a padding pixel", colour(16), row({{255, 0, 0}}), hex("00 F8 FF FF")},
        LayoutCase{"twenty four bits padded to twelve bytes", colour(24), row({{1, 2, 3}, {4, 5, 6}}),
                   hex("03 02 01 06 05 04 FF FF FF FF FF FF")},
        LayoutCase{"thirty two bits with a zero fourth byte", colour(32), row({{1, 2, 3}}), hex("03 02 01 00")},
        LayoutCase{"two rows each padded on their own", grey(8), Bitmap(1, 2, {0x40, 0x40, 0x40}),
                   hex("40 FF FF FF 40 FF FF FF")}),
    test_support::RowName());

// Colours that cover the corners of the cube and a few in between, grey 128 among them, over rows long
// enough for every compression to pay off.
Bitmap sampleColours() {
    // Eleven colours give a 33 x 28 picture: rows 0-1 change colour at every pixel, rows 2-5 hold
    // runs of three, and rows 6-27 give each colour two whole rows.
    const std::vector<Rgb> colours = {{0, 0, 0},       {255, 255, 255}, {255, 0, 0},    {0, 255, 0},
                                      {0, 0, 255},     {128, 128, 128}, {192, 192, 192}, {0x12, 0x34, 0x56},
                                      {0xFE, 0x80, 0x01}, {0x99, 0x33, 0xCC}, {0x7F, 0x7F, 0x7F}};
    const int count = static_cast<int>(colours.size());
    Bitmap picture(3 * count, 6 + 2 * count);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // For y = 10, (10 - 6) / 2 = 2 picks red for the whole row; for y = 3 and x = 7, 7 / 3
            // = 2 also picks red.
            const int index = y < 2 ? x % count : y < 6 ? x / 3 : (y - 6) / 2;
            picture.setPixel(x, y, colours[static_cast<std::size_t>(index)]);
        }
    return picture;
}

std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value); }

struct RoundTripCase {
    std::string name;
    BitmapMode mode;
    std::function<Rgb(Rgb)> expected;  // what the unpacked picture holds for a source colour
};

class PackUnpack : public ::testing::TestWithParam<RoundTripCase> {
protected:
    void expectReferenceColours(const Bitmap& source, const Bitmap& back) const;
};

// Through a whole file, compressed and not.
TEST_P(PackUnpack, GivesTheReferenceColours) {
    const Bitmap source = sampleColours();
    // The header's compression field must be non-zero exactly when compression was asked for, so
    // every depth listed must produce a compressed record for this picture.
    for (const bool compress : {true, false}) {
        const auto file = bmconv::writeMbm({bmconv::packRecord({source, 0, 0}, GetParam().mode, Bitmap(), compress)});
        const auto contents = bmconv::readMbm(file);
        // A one-record file must read back as exactly one record.
        ASSERT_TRUE(contents.ok() && contents->records.size() == 1);
        const auto& record = *contents->records[0];
        EXPECT_EQ(record.header.compression != 0, compress);
        const auto pixels = bmconv::decodeRecord(record);
        ASSERT_TRUE(pixels.ok()) << pixels.error().reason;
        expectReferenceColours(source, pixels->picture);
    }
}

void PackUnpack::expectReferenceColours(const Bitmap& source, const Bitmap& back) const {
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            // The expected colour comes from the case's mapping of the source pixel.
            const Rgb want = GetParam().expected(source.pixel(x, y)), got = back.pixel(x, y);
            EXPECT_EQ(got, want) << "pixel (" << x << "," << y << ") got " << int(got.red) << "," << int(got.green) << ","
                                 << int(got.blue);
        }
}

// Four greys keep the top two bits of the level, so level 200 gives 3 x 85 = 255; sixteen greys
// keep four bits, times 17.
INSTANTIATE_TEST_SUITE_P(
    EveryDepth, PackUnpack,
    ::testing::Values(
        RoundTripCase{"black and white", grey(1), [](Rgb c) { return greyOf(bmconv::greyLevel(c) >= 128 ? 255 : 0); }},
        RoundTripCase{"four greys", grey(2), [](Rgb c) { return greyOf(byte((bmconv::greyLevel(c) >> 6) * 85)); }},
        RoundTripCase{"sixteen greys", grey(4), [](Rgb c) { return greyOf(byte((bmconv::greyLevel(c) >> 4) * 17)); }},
        RoundTripCase{"256 greys", grey(8), [](Rgb c) { return greyOf(bmconv::greyLevel(c)); }},
        RoundTripCase{"sixteen colours", colour(4), [](Rgb c) { return bmconv::palette16()[bmconv::nearestIndex16(c)]; }},
        RoundTripCase{"256 colours", colour(8), [](Rgb c) { return bmconv::palette256()[bmconv::nearestIndex256(c)]; }},
        RoundTripCase{"4096 colours keep four bits a channel", colour(12),
                      [](Rgb c) {
                          // Each channel keeps four bits and is scaled back by 17, so 0x12 returns
                          // as 0x11.
                          return Rgb{byte((c.red >> 4) * 17), byte((c.green >> 4) * 17), byte((c.blue >> 4) * 17)};
                      }},
        RoundTripCase{"65536 colours", colour(16),
                      [](Rgb c) {
                          // Red and blue keep five bits and green six, each spread back over
                          // 0-255: red 0x99 gives 19, and 19 x 255 / 31 = 156.
                          return Rgb{byte((c.red >> 3) * 255 / 31), byte((c.green >> 2) * 255 / 63),
                                     byte((c.blue >> 3) * 255 / 31)};
                      }},
        RoundTripCase{"24 bits keep every colour, the greys 128 and 192 too", colour(24), [](Rgb c) { return c; }},
        RoundTripCase{"32 bits keep every colour", colour(32), [](Rgb c) { return c; }}),
    test_support::RowName());

// Each pixel is written as blue, green, red, then the alpha bitmap's level as the fourth byte,
// where plain 32 bits writes 0.
TEST(PackUnpack, AlphaTravelsInTheFourthByte) {
    const Bitmap picture = testing_pixels::pictureOf({"rg"});
    const Bitmap alpha = row({greyOf(0x40), greyOf(0xFF)});
    const BitmapMode mode{32, ColourFlag::colourWithAlpha};
    const auto data = bmconv::encodePixels(picture, mode, alpha);
    EXPECT_EQ(data, hex("00 00 FF 40 00 FF 00 FF"));
    // decodePixels is given the width, the height and the mode directly, since the raw data
    // carries no header.
    const auto back = bmconv::decodePixels(data, 2, 1, mode);
    EXPECT_EQ(back.picture, picture);
    EXPECT_EQ(back.alpha, alpha);
}

}  // namespace
