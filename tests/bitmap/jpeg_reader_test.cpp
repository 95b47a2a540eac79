// The JPEG reader on files libjpeg itself writes: each kind decodes at full size to the colours put in,
// and every file that cannot be decoded gives a reason, never a crash or an exit.

#include "platform/bitmap/jpeg.h"
#include "support/core/jpeg_encoding.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::Bitmap;
using platform::Rgb;
using test_support::encodeJpeg;
using test_support::JpegKind;

// Blocks of 16x16, one colour each, sampled at their centres where JPEG's losses stay small. The size is
// no multiple of the 8- or 16-pixel units, so the full scale shows in it.
constexpr int kBlock = 16;
// Row by row: the first three are the blocks across the top, the last three the blocks below them.
const std::vector<Rgb> kColours = {{200, 30, 40},   {20, 180, 60}, {40, 60, 220},
                                   {250, 250, 250}, {10, 10, 10},  {128, 128, 0}};
// 53 x 35, so 5 extra columns and 3 extra rows sit past the last full blocks.
constexpr int kWidth = 3 * kBlock + 5;
constexpr int kHeight = 2 * kBlock + 3;

Bitmap colourBlocks() {
    Bitmap picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Clamping the block row to 1 and the block column to 2 gives the leftover strips the
            // colour of the block beside them; for x 50, y 34 the index is 1 * 3 + 2, block 5.
            const int block = std::min(y / kBlock, 1) * 3 + std::min(x / kBlock, 2);
            picture.setPixel(x, y, kColours[static_cast<std::size_t>(block)]);
        }
    }
    return picture;
}

// A greyscale file keeps one level per pixel, so the expected colour is the grey test_support
// gives for the colour put in, copied to all three channels.
Rgb grey(Rgb colour) {
    const std::uint8_t level = test_support::greyOf(colour);
    return {level, level, level};
}

std::string text(Rgb colour) {
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue);
}

struct KindCase {
    std::string name;
    JpegKind kind;
};

class JpegKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(JpegKinds, DecodeAtFullSizeToTheColoursPutIn) {
    const auto decoded = platform::decodeJpeg(encodeJpeg(colourBlocks(), GetParam().kind));
    ASSERT_TRUE(decoded) << decoded.error().reason;
    ASSERT_EQ(decoded->width(), kWidth);
    ASSERT_EQ(decoded->height(), kHeight);
    for (std::size_t block = 0; block < kColours.size(); ++block) {
        // Block 4, for example, is sampled at x 24, y 24, eight pixels from each edge of its
        // block.
        const int x = static_cast<int>(block % 3) * kBlock + kBlock / 2;
        const int y = static_cast<int>(block / 3) * kBlock + kBlock / 2;
        // Only the greyscale kind expects grey; the CMYK file must come back in the original RGB
        // colours.
        const Rgb wanted = GetParam().kind == JpegKind::Greyscale ? grey(kColours[block]) : kColours[block];
        EXPECT_TRUE(test_support::nearColour(decoded->pixel(x, y), wanted))
            << "block " << block << ": " << text(decoded->pixel(x, y)) << " for " << text(wanted);
    }
}

INSTANTIATE_TEST_SUITE_P(Jpeg, JpegKinds,
                         ::testing::Values(KindCase{"baseline", JpegKind::Baseline},
                                           KindCase{"progressive", JpegKind::Progressive},
                                           KindCase{"greyscale", JpegKind::Greyscale},
                                           KindCase{"cmyk_stored_inverted", JpegKind::Cmyk}),
                         test_support::RowName());

struct DamageCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Takes the bytes by value, so shared files such as kBaseline stay whole.
std::vector<std::uint8_t> cutShort(std::vector<std::uint8_t> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// Halfway between the start of the first scan and the end of the file.
std::vector<std::uint8_t> cutInItsScans(const std::vector<std::uint8_t>& bytes) {
    // Looks for the FF DA marker that opens a scan; without one the search stops at the last byte
    // and only that byte is cut. A marker at 600 in a 1000-byte file keeps 800 bytes.
    std::size_t scan = 0;
    while (scan + 1 < bytes.size() && !(bytes[scan] == 0xFF && bytes[scan + 1] == 0xDA)) ++scan;
    return cutShort(bytes, scan + (bytes.size() - scan) / 2);
}

// The frame header's height and width set to 65000 each, far more than any photo.
std::vector<std::uint8_t> claimingAHugeSize(std::vector<std::uint8_t> bytes) {
    // Looks for the FF C0 marker of a baseline frame, whose header has two length bytes and a
    // precision byte before the big-endian height and width, hence the offsets 5 and 7.
    std::size_t frame = 0;
    while (frame + 1 < bytes.size() && !(bytes[frame] == 0xFF && bytes[frame + 1] == 0xC0)) ++frame;
    for (std::size_t at : {frame + 5, frame + 7}) {
        // 65000 splits into the bytes 253 and 232.
        bytes[at] = 65000 >> 8;
        bytes[at + 1] = 65000 & 0xFF;
    }
    return bytes;
}

class DamagedJpegs : public ::testing::TestWithParam<DamageCase> {};

// Each damaged file must fail and carry a non-empty reason.
TEST_P(DamagedJpegs, GiveTheReasonAndNoPicture) {
    const auto decoded = platform::decodeJpeg(GetParam().bytes);
    ASSERT_FALSE(decoded);
    EXPECT_FALSE(decoded.error().reason.empty());
}

// Encoded once, before the tests run, and shared by the damage cases; the huge-size case needs the
// baseline file because a progressive frame does not use the FF C0 marker.
const std::vector<std::uint8_t> kBaseline = encodeJpeg(colourBlocks(), JpegKind::Baseline);
const std::vector<std::uint8_t> kProgressive = encodeJpeg(colourBlocks(), JpegKind::Progressive);

// From no JPEG at all (an empty buffer, a BMP header, a lone start marker) through a header cut at
// 100 bytes and an impossible frame size to scans cut halfway and one scan more than kMaxJpegScans
// allows.
INSTANTIATE_TEST_SUITE_P(Jpeg, DamagedJpegs,
                         ::testing::Values(DamageCase{"no_bytes", {}},
                                           DamageCase{"a_bitmap_file",
                                                      {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}},
                                           DamageCase{"only_the_start_marker", {0xFF, 0xD8}},
                                           DamageCase{"header_cut_short", cutShort(kBaseline, 100)},
                                           DamageCase{"header_claiming_a_huge_size", claimingAHugeSize(kBaseline)},
                                           DamageCase{"baseline_cut_in_its_pixel_data", cutInItsScans(kBaseline)},
                                           DamageCase{"progressive_cut_in_its_scans", cutInItsScans(kProgressive)},
                                           DamageCase{"progressive_with_more_scans_than_any_photo_needs",
                                                      test_support::withScans(kProgressive, platform::kMaxJpegScans + 1)}),
                         test_support::RowName());

TEST(JpegFile, AMissingFileNamesItself) {
    // The error carries the path exactly as it was given.
    const auto decoded = platform::readJpegFile("/nonexistent/photo.jpg");
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error().path, "/nonexistent/photo.jpg");
}

}  // namespace
