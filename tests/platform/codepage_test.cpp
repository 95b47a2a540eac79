/*
 * Tests the conversion between UTF-8 and the ANSI code page: setAnsiCodePage picks the page, and
 * toAnsi, fromAnsi, ansiTextOfUnit and ansiCodePage all read that choice afterwards. Each test
 * therefore sets the page itself before it converts anything. Characters or bytes with no place in
 * the page come out as one "?" each.
 */
#include "platform/core/codepage.h"
#include "support/core/row_name.h"


#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using test_support::RowName;

namespace {

// One conversion case: codePage is the name given to setAnsiCodePage, and utf8 and ansi hold the
// same text in each encoding.
struct ConversionRow {
    std::string name;
    std::string codePage;
    std::string utf8;
    std::string ansi;
};

class CodePageRoundTrip : public ::testing::TestWithParam<ConversionRow> {};

TEST_P(CodePageRoundTrip, convertsBothWays) {
    platform::setAnsiCodePage(GetParam().codePage);
    EXPECT_EQ(platform::toAnsi(GetParam().utf8), GetParam().ansi);
    EXPECT_EQ(platform::fromAnsi(GetParam().ansi), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodePageRoundTrip,
    ::testing::Values(ConversionRow{"numero_sign_is_byte_B9_in_cp1251", "CP1251", "№", "\xB9"},
                      ConversionRow{"russian_caption_in_cp1251", "CP1251", "Редактор №2",
                                    "\xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0 \xB9\x32"},
                      ConversionRow{"ascii_is_unchanged_in_cp1251", "CP1251", "mspaint.exe", "mspaint.exe"},
                      ConversionRow{"utf8_passes_through_unchanged", "UTF-8", "Редактор №2 ü", "Редактор №2 ü"}),
    RowName());

class CodePageWithoutPlace : public ::testing::TestWithParam<ConversionRow> {};

TEST_P(CodePageWithoutPlace, givesAQuestionMark) {
    platform::setAnsiCodePage(GetParam().codePage);
    // An empty utf8 marks a byte that stands for no character, so only the reading back is
    // checked. Otherwise only toAnsi is checked, because the "?" it gives would not convert back
    // to the original text.
    if (GetParam().utf8.empty()) {
        EXPECT_EQ(platform::fromAnsi(GetParam().ansi), "?");
    } else {
        EXPECT_EQ(platform::toAnsi(GetParam().utf8), GetParam().ansi);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodePageWithoutPlace,
    ::testing::Values(ConversionRow{"u_umlaut_has_no_place_in_cp1251", "CP1251", "aüb", "a?b"},
                      ConversionRow{"each_character_without_place_is_one_mark", "CP1251", "ü€€", "?\x88\x88"},
                      ConversionRow{"broken_utf8_costs_one_mark_and_keeps_what_follows", "CP1251", "\xE0z", "?z"},
                      ConversionRow{"undefined_cp1251_byte_has_no_place", "CP1251", "", "\x98"},
                      ConversionRow{"invalid_utf8_byte_has_no_place", "UTF-8", "", "\xFF"}),
    RowName());

TEST(AnsiTextOfUnit, passesOneUnitThroughTheCodePage) {
    platform::setAnsiCodePage("CP1251");
    // "№" has a place in CP1251, so it goes through the page and returns as the same UTF-8.
    EXPECT_EQ(platform::ansiTextOfUnit(u'№'), "№");
    EXPECT_EQ(platform::ansiTextOfUnit(u'A'), "A");
    EXPECT_EQ(platform::ansiTextOfUnit(u'ü'), "?");
    platform::setAnsiCodePage("UTF-8");
    EXPECT_EQ(platform::ansiTextOfUnit(u'ü'), "ü");
    EXPECT_EQ(platform::ansiTextOfUnit(u'\u20AC'), "€");
}

TEST(AnsiTextOfUnit, aLoneSurrogateHasNoPlace) {
    platform::setAnsiCodePage("UTF-8");
    // 0xD800 and 0xDFFF are the two ends of the surrogate range; a lone unit from it is no
    // character, even in UTF-8.
    EXPECT_EQ(platform::ansiTextOfUnit(char16_t{0xD800}), "?");
    EXPECT_EQ(platform::ansiTextOfUnit(char16_t{0xDFFF}), "?");
}

TEST(AnsiCodePage, theCLocaleCountsAsUtf8) {
    ::setenv("LC_ALL", "C", 1);
    // With an empty name the page follows the environment, and LC_ALL=C must give UTF-8.
    platform::setAnsiCodePage("");
    EXPECT_EQ(platform::ansiCodePage(), "UTF-8");
    ::unsetenv("LC_ALL");
}

}  // namespace
