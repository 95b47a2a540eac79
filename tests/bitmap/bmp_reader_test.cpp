/*
 * Tests decodeBmp against hand-built files: every supported depth, compression and header size
 * must decode to the same small picture and survive a round trip through encodeBmp in its own
 * format. Each kind of damage must yield its exact reason text instead of a picture.
 */
#include "bitmap/bmp_bytes.h"
#include "bitmap/pixel_art.h"
#include "platform/bitmap/bmp.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

namespace {

using testing_bmp::Bytes;
using testing_bmp::bmpFile;
using testing_bmp::hex;
using testing_bmp::Info;
using testing_pixels::pictureOf;

// The colour table of the palette cases: red, green, blue, white, black, cyan (blue, green, red, 0).
const Bytes kSixColours = hex("00 00 FF 00  00 FF 00 00  FF 00 00 00  FF FF FF 00  00 00 00 00  FF FF 00 00");
// The picture each variant decodes to unless it names its own.
const std::vector<std::string> kPicture = {"rgb", "wkc"};

struct VariantCase {
    const char* name;
    Bytes file;
    std::vector<std::string> expected;
};

// These builders copy the default 3x2 Info and change one field, so each case line names only what
// sets it apart.
Info info(std::uint16_t bits, std::uint32_t compression = 0) {
    Info fields;
    fields.bits = bits;
    fields.compression = compression;
    return fields;
}

Info withHeader(Info fields, std::uint32_t headerSize) {
    fields.headerSize = headerSize;
    return fields;
}

Info withHeight(Info fields, std::int32_t height) {
    fields.height = height;
    return fields;
}

Info withColours(Info fields, std::uint32_t used) {
    fields.coloursUsed = used;
    return fields;
}

// bmpFile writes masks only into headers of 52 bytes or more; with the 40-byte header they go in
// the table instead, as the masked 32- and 16-bit cases do.
Info withMasks(Info fields, std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t gap = 0) {
    fields.masks[0] = red;
    fields.masks[1] = green;
    fields.masks[2] = blue;
    // The alpha mask is always set, so the V4 case carries four masks in its header.
    fields.masks[3] = 0xFF000000;
    fields.gap = gap;
    return fields;
}

std::vector<VariantCase> variants() {
    // Each 3-pixel row takes 9 bytes plus 3 padding, 12 in all; bottom-up, the file's first row is
    // the picture's lower row, which the top-down case stores second.
    const Bytes rows24 = hex("FF FF FF 00 00 00 FF FF 00 00 00 00   00 00 FF 00 FF 00 FF 00 00 00 00 00");
    // The 32-bit case without masks varies the fourth byte per pixel and still has to decode to
    // kPicture; the OS/2 case follows its three-byte table entries with zeros up to the pixel
    // offset.
    return {
        {"24 bits bottom up", bmpFile(info(24), {}, rows24), kPicture},
        {"24 bits top down", bmpFile(withHeight(info(24), -2), {},
                                     hex("00 00 FF 00 FF 00 FF 00 00 00 00 00   FF FF FF 00 00 00 FF FF 00 00 00 00")),
         kPicture},
        {"32 bits without masks ignores the fourth byte",
         bmpFile(info(32), {}, hex("FF FF FF 7F 00 00 00 7F FF FF 00 7F   00 00 FF 01 00 FF 00 02 FF 00 00 03")),
         kPicture},
        {"32 bits with masks after a 40 byte header",
         bmpFile(info(32, 3), hex("00 00 00 FF  00 00 FF 00  00 FF 00 00"),
                 hex("00 FF FF FF 00 00 00 00 00 FF FF 00   00 00 00 FF 00 00 FF 00 00 FF 00 00")),
         kPicture},
        {"16 bits without masks is five five five",
         bmpFile(info(16), {}, hex("FF 7F 00 00 FF 03 00 00   00 7C E0 03 1F 00 00 00")), kPicture},
        {"16 bits with five six five masks",
         bmpFile(info(16, 3), hex("00 F8 00 00  E0 07 00 00  1F 00 00 00"),
                 hex("FF FF 00 00 FF 07 00 00   00 F8 E0 07 1F 00 00 00")),
         kPicture},
        {"8 bits with a colour table of six",
         bmpFile(withColours(info(8), 6), kSixColours, hex("03 04 05 00   00 01 02 00")), kPicture},
        {"4 bits with the leftmost pixel in the high nibble",
         bmpFile(withColours(info(4), 6), kSixColours, hex("34 50 00 00   01 20 00 00")), kPicture},
        {"1 bit converted by its table even when inverted",
         bmpFile(info(1), hex("FF FF FF 00  00 00 00 00"), hex("C0 00 00 00   40 00 00 00")), {"wkw", "kkw"}},
        {"2 bits with four colours",
         bmpFile(info(2), hex("00 00 FF 00  00 FF 00 00  FF 00 00 00  FF FF FF 00"), hex("F8 00 00 00   18 00 00 00")),
         {"rgb", "wwb"}},
        {"RLE8 with runs and an absolute run",
         bmpFile(withColours(info(8, 1), 6), kSixColours, hex("01 03 01 04 01 05 00 00   00 03 00 01 02 00 00 01")),
         kPicture},
        {"RLE8 with a move leaves the skipped pixels at the first colour",
         bmpFile(withColours(info(8, 1), 6), kSixColours, hex("03 04 00 00 00 02 01 00 02 02 00 01")),
         {"rbb", "kkk"}},
        {"RLE8 without its end mark stops where the data stops",
         bmpFile(withColours(info(8, 1), 6), kSixColours, hex("03 03")), {"rrr", "www"}},
        {"RLE4 with nibble runs and an absolute run",
         bmpFile(withColours(info(4, 2), 6), kSixColours, hex("00 03 34 50 00 00   02 01 01 20 00 01")), kPicture},
        {"V4 header with masks inside and a gap before the pixels",
         bmpFile(withMasks(withHeader(info(32, 3), 108), 0x00FF0000, 0x0000FF00, 0x000000FF, 6), {},
                 hex("FF FF FF FF 00 00 00 FF FF FF 00 FF   00 00 FF FF 00 FF 00 FF FF 00 00 FF")),
         kPicture},
        {"V5 header with 24 bits", bmpFile(withHeader(info(24), 124), {}, rows24), kPicture},
        {"V3 header with five six five masks",
         bmpFile(withMasks(withHeader(info(16, 3), 56), 0xF800, 0x07E0, 0x001F), {},
                 hex("FF FF 00 00 FF 07 00 00   00 F8 E0 07 1F 00 00 00")),
         kPicture},
        {"OS/2 core header with three byte table entries",
         bmpFile(withHeader(info(4), 12),
                 testing_bmp::join(hex("00 00 FF  00 FF 00  FF 00 00  FF FF FF  00 00 00  FF FF 00"), Bytes(30, 0)),
                 hex("34 50 00 00   01 20 00 00")),
         kPicture},
    };
}

class BmpVariant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(BmpVariant, DecodesToTheSamePicture) {
    // decodeBmp works on bytes held in memory, with no file involved.
    const platform::Expected<platform::BmpPicture> picture = platform::decodeBmp(GetParam().file);
    ASSERT_TRUE(picture.ok()) << picture.error().reason;
    EXPECT_EQ(picture->bitmap, pictureOf(GetParam().expected));
}

// Saved in the pixel format it was read in (its depth, colour table and bit fields), the picture reads
// back the same, in that format.
TEST_P(BmpVariant, IsWrittenBackInItsOwnPixelFormat) {
    const platform::Expected<platform::BmpPicture> picture = platform::decodeBmp(GetParam().file);
    ASSERT_TRUE(picture.ok()) << picture.error().reason;
    // Re-encoding with the decoded format and then comparing both pixels and format catches a
    // writer that changes depth, table or masks.
    const platform::Expected<platform::BmpPicture> back =
        platform::decodeBmp(platform::encodeBmp(picture->bitmap, picture->format));
    ASSERT_TRUE(back.ok()) << back.error().reason;
    EXPECT_EQ(back->bitmap, picture->bitmap);
    EXPECT_EQ(back->format, picture->format);
}

INSTANTIATE_TEST_SUITE_P(Variants, BmpVariant, ::testing::ValuesIn(variants()),
                         test_support::RowName());

TEST(BmpReader, KeepsTheResolutionFields) {
    Info fields = info(24);
    fields.xPelsPerMeter = 3780;
    fields.yPelsPerMeter = 2835;
    // The pixels are 24 zero bytes, two padded rows of 12; only the two resolution fields matter
    // here.
    const auto picture = platform::decodeBmp(bmpFile(fields, {}, Bytes(24, 0)));
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture->xPelsPerMeter, 3780);
    EXPECT_EQ(picture->yPelsPerMeter, 2835);
}

struct DamageCase {
    const char* name;
    Bytes file;
    std::string reason;
};

// Resizing also lengthens the bytes, padding them with zeros.
Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Changes one byte of its own copy, so good stays intact for the next case.
Bytes withByte(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

std::vector<DamageCase> damages() {
    // The 3x2 24-bit base: 14 + 40 header bytes and 24 pixel bytes, 78 in all.
    const Bytes good = bmpFile(info(24), {}, Bytes(24, 0));
    Info huge = info(24);
    huge.width = 100000;
    huge.height = 100000;
    Info noWidth = info(24);
    noWidth.width = 0;
    // Cutting to 30 keeps 16 of the 40 info-header bytes. Byte 11 is the second byte of the
    // little-endian pixel offset, so 0x10 there adds 4096, past the 78-byte file. 100000 x 100000
    // is 10^10 pixels. The missing-masks file is 54 bytes grown to 60, leaving six bytes where
    // three four-byte masks belong. 00 05 announces five absolute bytes, of which only two follow.
    return {
        {"an empty file", {}, "not a BMP file"},
        {"another signature", withByte(good, 1, 'A'), "not a BMP file"},
        {"a file cut inside the info header", cut(good, 30), "header cut short"},
        {"an OS/2 2.x header", bmpFile(withHeader(info(24), 64), {}, Bytes(24, 0)), "unsupported info header of 64 bytes"},
        {"a width of zero", bmpFile(noWidth, {}, {}), "width or height out of range"},
        {"a size no memory holds", bmpFile(huge, {}, {}), "width or height out of range"},
        {"24 bits claiming RLE8", bmpFile(info(24, 1), {}, Bytes(24, 0)),
         "unsupported form: 24 bits per pixel with compression 1"},
        {"an embedded JPEG", bmpFile(info(24, 4), {}, Bytes(24, 0)), "unsupported form: 24 bits per pixel with compression 4"},
        {"pixel data cut short", cut(good, good.size() - 4), "pixel data cut short"},
        {"a pixel offset past the end", withByte(good, 11, 0x10), "pixel data lies past the end of the file"},
        {"top-down RLE8", bmpFile(withHeight(info(8, 1), -2), kSixColours, hex("00 01")),
         "compressed rows cannot be top-down"},
        {"an RLE8 absolute run cut short", bmpFile(info(8, 1), kSixColours, hex("00 05 01 02")),
         "compressed pixel data cut short"},
        {"bit-field masks missing", cut(bmpFile(info(16, 3), {}, {}), 60), "bit-field masks cut short"},
    };
}

class BmpDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BmpDamage, GivesTheReasonInsteadOfAPicture) {
    const auto picture = platform::decodeBmp(GetParam().file);
    // The reason is compared as exact text, so rewording a message in the reader breaks these
    // cases.
    ASSERT_FALSE(picture.ok());
    EXPECT_EQ(picture.error().reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Damages, BmpDamage, ::testing::ValuesIn(damages()),
                         test_support::RowName());

}  // namespace
