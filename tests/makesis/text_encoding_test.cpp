// How descriptions and shown texts are decoded: the ANSI code page without a mark, UTF-16 of either
// byte order or UTF-8 with one. The code page is chosen in-process, as no other locale may exist here.

#include "platform/core/codepage.h"
#include "support/core/row_name.h"
#include "tools/makesis/core/diagnostic.h"
#include "tools/makesis/core/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

using test_support::RowName;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies every char, embedded NULs included, so rows built as std::string(literal, n) keep all n
// bytes.
Bytes bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Switches the process's ANSI code page to CP1251 around each test and puts back whatever was set
// before, so later tests keep their own code page.
class InCodePage1251 : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the switch; reading it afterwards would restore CP1251 itself.
        previous = platform::ansiCodePage();
        platform::setAnsiCodePage("CP1251");
    }
    void TearDown() override { platform::setAnsiCodePage(previous); }
    std::string previous;
};

struct DecodeRow {
    std::string name;
    std::string bytes;
    std::u16string text;
    friend void PrintTo(const DecodeRow& row, std::ostream* out) { *out << row.name; }
};

class DescriptionDecoding : public InCodePage1251, public ::testing::WithParamInterface<DecodeRow> {};

TEST_P(DescriptionDecoding, givesTheTextWithoutItsMark) {
    EXPECT_EQ(makesis::decodeDescription(bytes(GetParam().bytes)), GetParam().text);
}

// Both UTF-16 rows hold the same code units, with their bytes in opposite order behind the
// matching mark. The UTF-8 row starts with its three-byte mark. All three must give the same text
// with no mark left.
INSTANTIATE_TEST_SUITE_P(
    Rows, DescriptionDecoding,
    ::testing::Values(DecodeRow{"ansi_bytes_in_the_code_page", "#{\"\xD2\xE5\xEC\xE0\"}", u"#{\"Тема\"}"},
                      DecodeRow{"utf16_little_endian_with_mark", std::string("\xFF\xFE#\0\x22\x04", 6), u"#Т"},
                      DecodeRow{"utf16_big_endian_with_mark", std::string("\xFE\xFF\0#\x04\x22", 6), u"#Т"},
                      DecodeRow{"utf8_with_mark", "\xEF\xBB\xBF#\xD0\xA2", u"#Т"}),
    RowName());

TEST_F(InCodePage1251, descriptionThatIsNotTextIsRefusedWithItsLine) {
    try {
        makesis::decodeDescription(bytes(std::string("&EN\r\n#{\"a\"}\r\n\0\0", 14)));
        // Reached only when nothing was thrown; an exception of another type escapes the catch and
        // fails the test too.
        FAIL() << "accepted";
    } catch (const makesis::DescriptionError& error) {
        EXPECT_EQ(error.line(), 3);
    }
    // Five bytes: the mark, one whole code unit, and one byte left over that completes no unit,
    // which must be refused as well.
    EXPECT_THROW(makesis::decodeDescription(bytes(std::string("\xFF\xFE#\0\0", 5))), makesis::DescriptionError);
}

struct ShownTextRow {
    std::string name;
    std::string bytes;
    std::string utf16;  // expected little-endian bytes
    friend void PrintTo(const ShownTextRow& row, std::ostream* out) { *out << row.name; }
};

class ShownText : public InCodePage1251, public ::testing::WithParamInterface<ShownTextRow> {};

TEST_P(ShownText, isStoredAsUtf16LittleEndian) {
    EXPECT_EQ(makesis::textAsUtf16Le(bytes(GetParam().bytes)), bytes(GetParam().utf16));
}

// In the first row, three code-page bytes plus CR LF become five 16-bit units, ten bytes, low byte
// first. Unmarked UTF-16 comes back unchanged, four bytes and not widened to eight.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShownText,
    ::testing::Values(ShownTextRow{"ansi_text_gets_no_mark", "\xCF\xF0\xE8\r\n", std::string("\x1F\x04\x40\x04\x38\x04\r\0\n\0", 10)},
                      ShownTextRow{"little_endian_text_is_kept_with_its_mark", std::string("\xFF\xFEO\0K\0", 6),
                                   std::string("\xFF\xFEO\0K\0", 6)},
                      ShownTextRow{"big_endian_text_is_swapped_mark_and_all", std::string("\xFE\xFF\0O\0K", 6),
                                   std::string("\xFF\xFEO\0K\0", 6)},
                      ShownTextRow{"utf8_text_loses_its_mark", "\xEF\xBB\xBFOK", std::string("O\0K\0", 4)},
                      ShownTextRow{"unmarked_utf16_text_from_a_package_is_kept", std::string("O\0K\0", 4),
                                   std::string("O\0K\0", 4)},
                      ShownTextRow{"empty_text_stays_empty", "", ""}),
    RowName());

}  // namespace
