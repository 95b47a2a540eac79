/*
 * Tests bmconv::readMbm and decodeRecord against files that packRecord and writeMbm build and that
 * are then patched one little-endian word at a time. The reader first checks the 20-byte file
 * header and the trailer's table, and refuses the whole file with a reason if either is bad. After
 * that it yields one result per table entry, so a damaged record fails alone while its neighbour
 * still reads. Turning a record into pixels is a separate step, decodeRecord, which can still fail
 * on a record the reader accepted. The offsets below follow the layout of twoBitmaps: records at
 * 20 and 72, trailer at 116, file size 128.
 */
#include "bitmap/bmp_bytes.h"
#include "bitmap/pixel_art.h"
#include "support/core/row_name.h"
#include "tools/bmconv/core/mbm_reader.h"
#include "tools/bmconv/core/mbm_writer.h"

#include <gtest/gtest.h>

namespace {

using bmconv::ColourFlag;
using testing_bmp::Bytes;
using testing_pixels::pictureOf;

// Two records: a 2x1 24-bit picture (offset 20) and a 1x1 one-bit picture (offset 20 + 52).
Bytes twoBitmaps() {
    // The first record is 40 header bytes plus 12 bytes of pixel data, and the second is 40 plus
    // 4, which gives the offsets 72 and 116 below; false asks for no compression, so these sizes
    // stay fixed.
    return bmconv::writeMbm({bmconv::packRecord({pictureOf({"rg"}), 0, 0}, {24, ColourFlag::colour}, {}, false),
                             bmconv::packRecord({pictureOf({"w"}), 0, 0}, {1, ColourFlag::grey}, {}, false)});
}

// The trailer starts with the entry count at kTrailer (116), followed by one 32-bit offset per
// record at kTrailer + 4 and kTrailer + 8.
constexpr std::size_t kSecondRecord = 20 + 52;
constexpr std::size_t kTrailer = kSecondRecord + 44;

// Returns a copy with value stored least significant byte first at positions at to at + 3; at + 4
// must lie within the bytes.
Bytes with32(Bytes bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

TEST(MbmReader, ReadsEveryRecordByTheTable) {
    const Bytes file = twoBitmaps();
    const auto contents = bmconv::readMbm(file);
    ASSERT_TRUE(contents.ok()) << contents.error().reason;
    ASSERT_EQ(contents->records.size(), 2u);
    // tableDamage stays empty when the count and the offsets fit inside the file.
    EXPECT_TRUE(contents->tableDamage.empty());
    // Reading only splits out the records; decodeRecord turns each one into pixels, and that is
    // where compression is undone.
    const auto first = bmconv::decodeRecord(*contents->records[0]);
    const auto second = bmconv::decodeRecord(*contents->records[1]);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first->picture, pictureOf({"rg"}));
    EXPECT_EQ(second->picture, pictureOf({"w"}));
}

TEST(MbmReader, FollowsTheTableRatherThanTheFileOrder) {
    // Swaps the two table offsets so that entry 0 points at 72 and entry 1 at 20; the records must
    // come back in table order, the one-bit record first.
    Bytes file = with32(twoBitmaps(), kTrailer + 4, kSecondRecord);
    file = with32(file, kTrailer + 8, 20);
    const auto contents = bmconv::readMbm(file);
    ASSERT_TRUE(contents.ok());
    EXPECT_EQ(contents->records[0]->header.bitsPerPixel, 1);
    EXPECT_EQ(contents->records[1]->header.bitsPerPixel, 24);
}

TEST(MbmReader, KeepsTheOffsetsOfATableCutShort) {
    Bytes file = twoBitmaps();
    // The count word becomes 5, but only (128 - 116 - 4) / 4 = 2 offsets fit after it; the reader
    // keeps those two, reports listed as 5 and puts the shortfall in tableDamage instead of
    // failing.
    file = with32(file, kTrailer, 5);
    const auto contents = bmconv::readMbm(file);
    ASSERT_TRUE(contents.ok());
    EXPECT_EQ(contents->listed, 5u);
    EXPECT_EQ(contents->records.size(), 2u);
    EXPECT_EQ(contents->tableDamage, "the bitmap table lists 5 bitmaps but holds only 2");
}

// One row of a parameterised table: name labels the case through RowName, file is the damaged
// input and reason is the exact message expected.
struct FileDamageCase {
    std::string name;
    Bytes file;
    std::string reason;
};

// Truncates to size bytes; used here to make a file one byte shorter than the 20-byte header.
Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

class DamagedMbm : public ::testing::TestWithParam<FileDamageCase> {};

TEST_P(DamagedMbm, IsRefusedWithTheReason) {
    const auto contents = bmconv::readMbm(GetParam().file);
    ASSERT_FALSE(contents.ok());
    EXPECT_EQ(contents.error().reason, GetParam().reason);
}

// Each case patches one word: offset 0 and offset 4 hold the UIDs, 12 the checksum and 16 the
// table offset. The checksum case stores one less than the 0x47396439 the palette tests compute.
// The last case stores 92 as the first record's size, so that record spans 20 to 112 and covers
// the second record at 72.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedMbm,
    ::testing::Values(FileDamageCase{"a file shorter than the header", cut(twoBitmaps(), 19), "too short for a multi-bitmap file"},
                      FileDamageCase{"another second UID", with32(twoBitmaps(), 4, 0x1000008A),
                                     "not a multi-bitmap file (wrong UIDs)"},
                      FileDamageCase{"a ROM image", with32(twoBitmaps(), 0, 0x10000041), "a ROM image, which is not read here"},
                      FileDamageCase{"a wrong checksum", with32(twoBitmaps(), 12, 0x47396438), "wrong UID checksum"},
                      FileDamageCase{"a table past the end", with32(twoBitmaps(), 16, 636),
                                     "the bitmap table lies past the end of the file (offset 636, file size 128)"},
                      FileDamageCase{"a table inside the header", with32(twoBitmaps(), 16, 8),
                                     "the bitmap table lies inside the file header (offset 8, header size 20)"},
                      FileDamageCase{"two entries at one bitmap", with32(twoBitmaps(), kTrailer + 8, 20),
                                     "the bitmap table lets bitmaps 0 and 1 share bytes (offsets 20 and 20)"},
                      FileDamageCase{"a later entry at an earlier bitmap", with32(twoBitmaps(), kTrailer + 4, kSecondRecord),
                                     "the bitmap table lets bitmaps 0 and 1 share bytes (offsets 72 and 72)"},
                      FileDamageCase{"a first bitmap that runs into the second", with32(twoBitmaps(), 20, 52 + 40),
                                     "the bitmap table lets bitmaps 0 and 1 share bytes (offsets 20 and 72)"}),
    test_support::RowName());

// Unlike DamagedMbm, these files pass the header and table checks; only record 1 fails, and record
// 0 must still read.
class DamagedRecord : public ::testing::TestWithParam<FileDamageCase> {};

TEST_P(DamagedRecord, IsRefusedAloneWithTheReason) {
    const auto contents = bmconv::readMbm(GetParam().file);
    ASSERT_TRUE(contents.ok()) << contents.error().reason;
    ASSERT_EQ(contents->records.size(), 2u);
    EXPECT_TRUE(contents->records[0].ok());
    ASSERT_FALSE(contents->records[1].ok());
    EXPECT_EQ(contents->records[1].error().reason, GetParam().reason);
}

// Patches the field-th 32-bit word of the second record at 72. The cases treat field 0 as the
// record size, 1 as the header length, 2 as the width, 6 as the depth, 8 as the palette count and
// 9 as the compression.
Bytes secondField(std::size_t field, std::uint32_t value) { return with32(twoBitmaps(), kSecondRecord + 4 * field, value); }

// The offset 4000 fails before any header field is read. The message "size 0 x 1" pairs the zeroed
// width with the stored height of 1, and colour flag 0 is the grey flag the second record was
// packed with.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedRecord,
    ::testing::Values(
        FileDamageCase{"an offset past the end", with32(twoBitmaps(), kTrailer + 8, 4000), "its header lies past the end of the file"},
        FileDamageCase{"a header length of 41", secondField(1, 41), "header length 41 instead of 40"},
        FileDamageCase{"a size past the end", secondField(0, 400), "its data run past the end of the file"},
        FileDamageCase{"a width of zero", secondField(2, 0), "size 0 x 1 out of range"},
        FileDamageCase{"a grey depth of 12 bits", secondField(6, 12), "unsupported depth of 12 bits with colour flag 0"},
        FileDamageCase{"a palette", secondField(8, 2), "holds a palette of 2 entries, which is not supported"},
        FileDamageCase{"twenty four bit compression on one bit", secondField(9, 4),
                       "compression type 4 does not belong to 1 bits"}),
    test_support::RowName());

TEST(MbmReader, RefusesAStreamThatDecodesShort) {
    Bytes file = twoBitmaps();
    file = with32(file, kSecondRecord + 36, 1);  // byte RLE over the 4 raw bytes "FF FF FF FF"
    // readMbm still accepts the record; the shortfall shows only when decodeRecord expands the
    // stream and gets 2 bytes where the 1x1 one-bit row needs 4.
    const auto contents = bmconv::readMbm(file);
    ASSERT_TRUE(contents.ok());
    const auto pixels = bmconv::decodeRecord(*contents->records[1]);
    ASSERT_FALSE(pixels.ok());
    EXPECT_EQ(pixels.error().reason, "compressed data decode to 2 bytes instead of 4");
}

}  // namespace
