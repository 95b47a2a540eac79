/*
 * Checks packRecord and writeMbm byte for byte. A record is a 40-byte header followed by its pixel
 * data, compressed or not. writeMbm places the records after a 20-byte file header and then
 * appends a trailer holding the count and each record's offset; the trailer's own offset goes at
 * byte 16. Twips are checked both from twipsOf directly and as they land in a packed header.
 */
#include "bitmap/bmp_bytes.h"
#include "bitmap/pixel_art.h"
#include "support/core/row_name.h"
#include "tools/bmconv/core/mbm_writer.h"

#include <gtest/gtest.h>

namespace {

using bmconv::BitmapMode;
using bmconv::ColourFlag;
using testing_bmp::hex;
using testing_pixels::pictureOf;

// Wraps a bitmap with both resolutions 0, which makes the header's twips 0.
platform::BmpPicture unscaled(platform::Bitmap bitmap) { return {std::move(bitmap), 0, 0}; }

TEST(MbmWriter, WritesAWholeFileOfOneBitmap) {
    const auto record = bmconv::packRecord(unscaled(pictureOf({"rg", "bk"})), {24, ColourFlag::colour},
                                           platform::Bitmap(), true);
    EXPECT_EQ(bmconv::writeMbm({record}), hex("37 00 00 10 42 00 00 10 00 00 00 00 39 64 39 47 "
                                              "54 00 00 00 40 00 00 00 28 00 00 00 02 00 00 00 "
                                              "02 00 00 00 00 00 00 00 00 00 00 00 18 00 00 00 "
                                              "01 00 00 00 00 00 00 00 00 00 00 00 00 00 FF 00 "
                                              "FF 00 FF FF FF FF FF FF FF 00 00 00 00 00 FF FF "
                                              "FF FF FF FF 01 00 00 00 14 00 00 00"));
}

TEST(MbmWriter, PlacesRecordsOneAfterTheOtherAndListsThemInTheTrailer) {
    const auto first = bmconv::packRecord(unscaled(pictureOf({"k"})), {1, ColourFlag::grey}, {}, true);
    const auto second = bmconv::packRecord(unscaled(pictureOf({"rrr"})), {12, ColourFlag::colour}, {}, true);
    const auto file = bmconv::writeMbm({first, second});
    // 20 + (40 + 4) + (40 + 4): the 12-bit record is compressed to two words.
    ASSERT_EQ(file.size(), 108u + 12u);
    // Byte 16 holds 108, the trailer's offset, just past the two 44-byte records.
    EXPECT_EQ(testing_bmp::Bytes(file.begin() + 16, file.begin() + 20), hex("6C 00 00 00"));
    // The trailer holds the count 2, then the offsets 20 and 64: the header size, and 20 + 44.
    EXPECT_EQ(testing_bmp::Bytes(file.end() - 12, file.end()), hex("02 00 00 00 14 00 00 00 40 00 00 00"));
}

// size and compression are the expected header values; data is the expected bytes after the
// header.
struct RecordCase {
    std::string name;
    std::vector<std::string> picture;
    BitmapMode mode;
    bool compress;
    std::int32_t size;
    std::uint32_t compression;
    testing_bmp::Bytes data;
};

class PackedRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(PackedRecord, HoldsTheReferenceFieldsAndData) {
    const RecordCase& c = GetParam();
    const auto record = bmconv::packRecord(unscaled(pictureOf(c.picture)), c.mode, {}, c.compress);
    EXPECT_EQ(record.header.bitmapSize, c.size);
    EXPECT_EQ(record.header.compression, c.compression);
    EXPECT_EQ(record.header.bitsPerPixel, c.mode.bitsPerPixel);
    EXPECT_EQ(record.header.colourFlag, static_cast<std::uint32_t>(c.mode.colour));
    EXPECT_EQ(record.header.paletteEntries, 0);
    EXPECT_EQ(record.data, c.data);
}

// In every case size is 40 plus the data length: 44 for four bytes, 47 for seven, 52 for twelve.
// Without compression, five 12-bit pixels take 10 bytes and FF fills the row to 12. The
// compression number differs with depth: 2 for 12 bits, 4 for 24 bits, 1 for one bit.
INSTANTIATE_TEST_SUITE_P(
    Examples, PackedRecord,
    ::testing::Values(
        RecordCase{"five reds at twelve bits", {"rrrrr"}, {12, ColourFlag::colour}, true, 44, 2, hex("00 4F FF 0F")},
        RecordCase{"eight reds at twenty four bits", {"rrrrrrrr"}, {24, ColourFlag::colour}, true, 44, 4, hex("07 00 00 FF")},
        RecordCase{"two black rows of 32 at one bit",
                   {std::string(32, 'k'), std::string(32, 'k')}, {1, ColourFlag::grey}, true, 47, 1,
                   hex("03 00 FC 00 00 00 00")},
        RecordCase{"no compression when asked for none", {"rrrrr"}, {12, ColourFlag::colour}, false, 52, 0,
                   hex("00 0F 00 0F 00 0F 00 0F 00 0F FF FF")}),
    test_support::RowName());

TEST(Twips, AreOneTenthOfTheTrueValueOrZeroWithoutAResolution) {
    // The fraction is dropped: at the same resolution 176 pixels give 263 and 33 pixels give 49,
    // and the smaller resolution number 2835 gives more twips, 351.
    EXPECT_EQ(bmconv::twipsOf(176, 3780), 263);
    EXPECT_EQ(bmconv::twipsOf(176, 2835), 351);
    EXPECT_EQ(bmconv::twipsOf(33, 3780), 49);
    // A resolution of 0 yields 0.
    EXPECT_EQ(bmconv::twipsOf(33, 0), 0);
    // The picture's first number sets the width twips and the second the height twips: two pixels
    // at 3780 give 2, and the zero gives 0.
    const auto record = bmconv::packRecord({pictureOf({"rr"}), 3780, 0}, {24, ColourFlag::colour}, {}, true);
    EXPECT_EQ(record.header.widthInTwips, 2);
    EXPECT_EQ(record.header.heightInTwips, 0);
}

}  // namespace
