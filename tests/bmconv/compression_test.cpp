/*
 * Checks bmconv's run-length codecs against hand-built streams. decompress must rebuild the raw
 * bytes for every Compression kind and refuse a broken stream with an exact reason.
 * compressWhenSmaller must write the same packets, or give nullopt when the picture is to be
 * stored as it is. Each decode case passes the raw size up front, since decompress checks the
 * total against it.
 */
#include "bitmap/bmp_bytes.h"
#include "support/core/row_name.h"
#include "tools/bmconv/core/compression.h"

#include <gtest/gtest.h>

namespace {

using bmconv::Compression;
using testing_bmp::Bytes;
using testing_bmp::hex;

// Concatenates unit the given number of times; zero times gives an empty buffer.
Bytes repeated(const Bytes& unit, std::size_t times) {
    Bytes out;
    for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
    return out;
}

Bytes join(Bytes a, const Bytes& b) { return testing_bmp::join(std::move(a), b); }

struct DecodeCase {
    std::string name;
    Compression type;
    Bytes stream;
    Bytes decoded;
};

std::vector<DecodeCase> decodeCases() {
    Bytes literal128(128);
    // Values 0, 7, 14 and on, wrapping at 256, so the literal is not one repeated byte.
    for (std::size_t i = 0; i < literal128.size(); ++i) literal128[i] = static_cast<std::uint8_t>(i * 7);
    // Apart from the twelve-bit kind, a count byte below 0x80 repeats the next unit count + 1
    // times and a higher one starts 256 - count literal units: 04 gives five repeats, FD three
    // literals, 80 the full 128. A unit is one, two or three bytes, or four with alpha; the plain
    // 32-bit stream stores three and fills the fourth with FF. Twelve-bit streams are
    // little-endian words whose top four bits hold the run length minus one and whose low twelve
    // bits hold the colour, so 3F00 is four of F00.
    return {
        {"byte repeat of five", Compression::byteRle, hex("04 AA"), hex("AA AA AA AA AA")},
        {"byte literal of three", Compression::byteRle, hex("FD 01 02 03"), hex("01 02 03")},
        {"byte repeats adding up to three hundred", Compression::byteRle, hex("7F 00 7F 00 2B 00"), Bytes(300, 0)},
        {"byte literal of the full 128", Compression::byteRle, join(hex("80"), literal128), literal128},
        {"twelve bit run of four reds", Compression::twelveBitRle, hex("00 3F"), hex("00 0F 00 0F 00 0F 00 0F")},
        {"twelve bit runs adding up to twenty greens", Compression::twelveBitRle, hex("F0 F0 F0 30"),
         repeated(hex("F0 00"), 20)},
        {"twelve bit single white", Compression::twelveBitRle, hex("FF 0F"), hex("FF 0F")},
        {"sixteen bit repeat of three reds", Compression::sixteenBitRle, hex("02 00 F8"), hex("00 F8 00 F8 00 F8")},
        {"sixteen bit literal of blue and green", Compression::sixteenBitRle, hex("FE 1F 00 E0 07"), hex("1F 00 E0 07")},
        {"twenty four bit repeat of two reds", Compression::twentyFourBitRle, hex("01 00 00 FF"), hex("00 00 FF 00 00 FF")},
        {"twenty four bit literal of one pixel", Compression::twentyFourBitRle, hex("FF 11 22 33"), hex("11 22 33")},
        {"thirty two bit repeat fills the unstored byte", Compression::thirtyTwoBitRle, hex("01 00 00 FF"),
         hex("00 00 FF FF 00 00 FF FF")},
        {"thirty two bit literal with alpha keeps four bytes", Compression::thirtyTwoBitAlphaRle,
         hex("FE 01 02 03 04 05 06 07 08"), hex("01 02 03 04 05 06 07 08")},
        {"packets crossing row ends form one stream", Compression::byteRle, hex("02 11 FE 22 33 01 44"),
         hex("11 11 11 22 33 44 44")},
    };
}

class Decompress : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decompress, GivesTheRawBytes) {
    const auto raw = bmconv::decompress(GetParam().stream, GetParam().type, GetParam().decoded.size());
    ASSERT_TRUE(raw.ok()) << raw.error().reason;
    EXPECT_EQ(*raw, GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(Table, Decompress, ::testing::ValuesIn(decodeCases()), test_support::RowName());

struct DamagedStreamCase {
    std::string name;
    Compression type;
    Bytes stream;
    std::size_t expectedSize;
    std::string reason;
};

class DamagedStream : public ::testing::TestWithParam<DamagedStreamCase> {};

TEST_P(DamagedStream, IsRefusedWithTheReason) {
    const auto raw = bmconv::decompress(GetParam().stream, GetParam().type, GetParam().expectedSize);
    ASSERT_FALSE(raw.ok());
    EXPECT_EQ(raw.error().reason, GetParam().reason);
}

// A stream that decodes past or short of the expected size names both sizes, and even
// Compression::none must match it. A twelve-bit stream with an odd trailing byte is refused
// although the word before it gives the 8 bytes expected.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedStream,
    ::testing::Values(
        DamagedStreamCase{"a literal cut short", Compression::byteRle, hex("FD 01 02"), 3,
                          "compressed data end inside a packet"},
        DamagedStreamCase{"a repeat past the bitmap", Compression::byteRle, hex("04 AA"), 4,
                          "compressed data decode to 5 bytes instead of 4"},
        DamagedStreamCase{"a stream short of the bitmap", Compression::twentyFourBitRle, hex("00 01 02 03"), 6,
                          "compressed data decode to 3 bytes instead of 6"},
        DamagedStreamCase{"a twelve bit stream with an odd byte", Compression::twelveBitRle, hex("00 3F 00"), 8,
                          "12-bit compressed data end inside a word"},
        DamagedStreamCase{"a twelve bit run past the bitmap", Compression::twelveBitRle, hex("00 3F"), 6,
                          "compressed data decode to 8 bytes instead of 6"},
        DamagedStreamCase{"uncompressed data of the wrong length", Compression::none, hex("00 01 02"), 4,
                          "compressed data decode to 3 bytes instead of 4"}),
    test_support::RowName());

struct EncodeCase {
    std::string name;
    Compression type;
    Bytes raw;
    std::optional<Bytes> stream;  // nullopt: stored uncompressed
};

std::vector<EncodeCase> encodeCases() {
    // 00 00 FF is red in the blue, green, red byte order of the pixels.
    const Bytes red24 = hex("00 00 FF");
    const Bytes pad24 = hex("FF FF FF");
    // nullopt means the raw bytes are kept. The 2x2 picture has 24 raw bytes, so seven eighths is
    // 21; four zero bytes stay raw although 03 00 would cover them; ten distinct bytes would need
    // an 11-byte literal. Runs split at 16 twelve-bit words and at 128 other units, so 130 becomes
    // 7F and 01. A literal stops where equal units start, yet the pair 01 01 stays inside one, and
    // eight equal bytes go out as a repeat of four, 03 00, then a literal of four, FC. The plain
    // 32-bit stream drops each pixel's fourth byte.
    return {
        {"five red twelve bit pixels and a padding word", Compression::twelveBitRle,
         join(repeated(hex("00 0F"), 5), hex("FF FF")), hex("00 4F FF 0F")},
        {"a twelve bit run longer than sixteen is split", Compression::twelveBitRle, repeated(hex("F0 00"), 20),
         hex("F0 F0 F0 30")},
        {"eight red pixels in one repeat", Compression::twentyFourBitRle, repeated(red24, 8), hex("07 00 00 FF")},
        {"a 2x2 picture whose stream would exceed seven eighths", Compression::twentyFourBitRle,
         join(join(join(hex("00 00 FF 00 FF 00"), repeated(pad24, 2)), hex("FF 00 00 00 00 00")), repeated(pad24, 2)),
         std::nullopt},
        {"a literal ends where two equal units start", Compression::sixteenBitRle,
         join(hex("01 00 02 00 03 00"), repeated(hex("04 00"), 5)), hex("FD 01 00 02 00 03 00 04 04 00")},
        {"a run longer than 128 units is split", Compression::sixteenBitRle, repeated(hex("AB CD"), 130),
         hex("7F AB CD 01 AB CD")},
        {"eight black bytes keep their last four as a literal", Compression::byteRle, Bytes(8, 0),
         hex("03 00 FC 00 00 00 00")},
        {"two equal bytes stay inside a literal", Compression::byteRle,
         join(hex("01 01 02 03 03 03 03 03"), Bytes(8, 9)), hex("FD 01 01 02 04 03 03 09 FC 09 09 09 09")},
        {"four bytes are never compressed", Compression::byteRle, Bytes(4, 0), std::nullopt},
        {"a byte stream over three quarters falls back", Compression::byteRle, hex("01 02 03 04 05 06 07 08 09 0A"),
         std::nullopt},
        {"the thirty two bit stream stores three bytes a pixel", Compression::thirtyTwoBitRle,
         repeated(hex("10 20 30 00"), 4), hex("03 10 20 30")},
        {"the thirty two bit alpha stream stores four bytes a pixel", Compression::thirtyTwoBitAlphaRle,
         repeated(hex("10 20 30 40"), 4), hex("03 10 20 30 40")},
    };
}

class Compress : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Compress, WritesTheReferenceStream) {
    EXPECT_EQ(bmconv::compressWhenSmaller(GetParam().raw, GetParam().type), GetParam().stream);
}

INSTANTIATE_TEST_SUITE_P(Table, Compress, ::testing::ValuesIn(encodeCases()), test_support::RowName());

}  // namespace
