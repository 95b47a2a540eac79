// The two checksums of the library against the reference's own figures, and the inspector's CRC
// against the same figures, so that neither can drift alone.

#include "package_checker.h"
#include "support/core/row_name.h"
#include "tools/makesis/core/checksum.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using test_support::RowName;

namespace {

// Copies the characters' byte values without a terminator, so "123456789" gives nine bytes.
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Both implementations must give 0x31C3 for the nine digits, so neither can drift alone. The empty
// input must give 0, and that case is checked for the library only.
TEST(Crc16, matchesTheCheckValueAndIsZeroForNothing) {
    EXPECT_EQ(makesis::crc16(bytesOf("123456789")), 0x31C3);
    EXPECT_EQ(checker::crc16(bytesOf("123456789")), 0x31C3);
    EXPECT_EQ(makesis::crc16({}), 0);
}

struct UidRow {
    std::string name;
    std::uint32_t uid1, uid2, uid3, checksum;
    friend void PrintTo(const UidRow& row, std::ostream* out) { *out << row.name; }
};

class UidChecksum : public ::testing::TestWithParam<UidRow> {};

TEST_P(UidChecksum, isTheCrcOfEvenAndOddBytes) {
    // Lays the three UIDs out little-endian, as the checker reads them from offset 0. For example,
    // 0x0A1B2C3D becomes the bytes 3D 2C 1B 0A at positions 0 to 3.
    std::array<std::uint8_t, 12> uids{};
    std::uint32_t words[] = {GetParam().uid1, GetParam().uid2, GetParam().uid3};
    for (int w = 0; w < 3; ++w) {
        for (int b = 0; b < 4; ++b) uids[4 * w + b] = static_cast<std::uint8_t>(words[w] >> (8 * b));
    }
    EXPECT_EQ(makesis::uidChecksum(uids), GetParam().checksum);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UidChecksum,
    ::testing::Values(UidRow{"release_6_package", 0x0A1B2C3D, 0x10003A12, 0x10000419, 0xA191C64E},
                      UidRow{"release_5_package", 0x0A1B2C3D, 0x1000006D, 0x10000419, 0xE5D350D5},
                      UidRow{"package_without_uid", 0x10000000, 0x10003A12, 0x10000419, 0xDD8E4F24},
                      UidRow{"small_decimal_uid", 0x0000007B, 0x10003A12, 0x10000419, 0xD9D4C91A}),
    RowName());

TEST(Crc16, combinesTwoPartsAsOne) {
    const std::vector<std::uint8_t> whole = bytesOf(std::string(300, 'x') + "123456789 and some more bytes");
    // A cut at 0 leaves the first part empty, with a CRC of 0 and the whole length still to add. A
    // cut at whole.size() leaves a zero-length second part. crc16Combine must handle both.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{17}, std::size_t{300}, whole.size()}) {
        std::span<const std::uint8_t> all(whole);
        EXPECT_EQ(makesis::crc16Combine(makesis::crc16(all.first(cut)), makesis::crc16(all.subspan(cut)), whole.size() - cut),
                  makesis::crc16(whole))
            << cut;
    }
}

// A 40-byte package whose byte i is i*7, so byte 0x10 is 0x70. Changing bytes 0x10 and 0x11 must
// leave headerCrc as it was, while a one-bit change at 0x12 must alter it.
TEST(HeaderCrc, leavesOutItsOwnTwoBytes) {
    std::vector<std::uint8_t> package(40);
    for (std::size_t i = 0; i < package.size(); ++i) package[i] = static_cast<std::uint8_t>(i * 7);
    std::uint16_t crc = makesis::headerCrc(package);
    package[0x10] ^= 0xFF;
    package[0x11] ^= 0x55;
    EXPECT_EQ(makesis::headerCrc(package), crc);
    package[0x12] ^= 1;
    EXPECT_NE(makesis::headerCrc(package), crc);
}

}  // namespace
