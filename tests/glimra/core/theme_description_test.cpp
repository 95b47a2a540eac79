// The package description of a theme, byte for byte, and the checks and font number of the build.

#include "glimra/core/theme_build.h"
#include "glimra/core/theme_description.h"
#include "platform/core/codepage.h"
#include "work_folder_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using glimra_test::RowName;

// The whole file for theme "Theme", font number 4711 and contact "me@example.org", written out by hand.
const std::string kExpected =
    ";Themes for Siemens SX1!!!\r\n"
    ";-=Vessik=-\r\n"
    ";E-mail: me@example.org\r\n"
    "\r\n"
    "&RU\r\n"
    "\r\n"
    "#{\"Theme\"},(01000000),2,2,1\r\n"
    "(0x101F6F88), 0, 0, 0, {\"Series60ProduktID\"}\r\n"
    "\r\n"
    "\"Hello.txt\"-\"\",FT,TA\r\n\r\n"
    "\"restorez_Avkon.exe\"-\"c:\\system\\apps\\theme\\restorez_Avkon.exe\",FR,RR,RW\r\n\r\n"
    "\"del_logo.exe\"-\"c:\\system\\apps\\theme\\del_logo.exe\",FR,RI,RW\r\n\r\n"
    "\"Avkon.mbm\"-\"c:\\system\\data\\Avkon.mbm\"\r\n\r\n"
    "\"del_fonts.exe\"-\"c:\\system\\apps\\theme\\del_fonts.exe\",FR,RR,RW\r\n\r\n"
    "\"restorez.exe\"-\"c:\\system\\apps\\theme\\restorez.exe\",FR,RR,RW\r\n\r\n"
    "\"kde.gdr\"-\"c:\\system\\fonts\\4711.gdr\"\r\n\r\n"
    "\"AvkonEx.mbm\"-\"c:\\system\\data\\AvkonEx.mbm\"\r\n\r\n"
    "\"menu_folders.mbm\"-\"c:\\system\\data\\menu_folders.mbm\"\r\n\r\n"
    "\"EidPic.mbm\"-\"c:\\system\\data\\EidPic.mbm\"\r\n\r\n"
    "\"backgroundimage.mbm\"-\"c:\\system\\data\\backgroundimage.mbm\"\r\n\r\n"
    "\"xxAppCtrl.aif\"-\"c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.aif\"\r\n\r\n"
    "\"xxAppCtrl.app\"-\"c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.app\"\r\n\r\n"
    "\"xxAppCtrl.r01\"-\"c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.r01\"\r\n\r\n"
    "\"xxAppCtrl.r03\"-\"c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.r03\"\r\n\r\n"
    "\"xxAppCtrl.r16\"-\"c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.r16\"\r\n\r\n"
    "\"xxAppctrl_caption.r01\"-\"c:\\system\\apps\\xxAppCtrl\\xxAppctrl_caption.r01\"\r\n\r\n"
    "\"xxAppctrl_caption.r03\"-\"c:\\system\\apps\\xxAppCtrl\\xxAppctrl_caption.r03\"\r\n\r\n"
    "\"xxAppctrl_caption.r16\"-\"c:\\system\\apps\\xxAppCtrl\\xxAppctrl_caption.r16\"\r\n\r\n"
    "\"xxMenu.aif\"-\"c:\\system\\apps\\xxMenu\\xxMenu.aif\"\r\n\r\n"
    "\"xxMenu.app\"-\"c:\\system\\apps\\xxMenu\\xxMenu.app\"\r\n\r\n"
    "\"xxMenu.r01\"-\"c:\\system\\apps\\xxMenu\\xxMenu.r01\"\r\n\r\n"
    "\"xxMenu.r03\"-\"c:\\system\\apps\\xxMenu\\xxMenu.r03\"\r\n\r\n"
    "\"xxMenu.r16\"-\"c:\\system\\apps\\xxMenu\\xxMenu.r16\"\r\n\r\n"
    "\"xxMenu_caption.r01\"-\"c:\\system\\apps\\xxMenu\\xxMenu_caption.r01\"\r\n\r\n"
    "\"xxMenu_caption.r03\"-\"c:\\system\\apps\\xxMenu\\xxMenu_caption.r03\"\r\n\r\n"
    "\"xxMenu_caption.r16\"-\"c:\\system\\apps\\xxMenu\\xxMenu_caption.r16\"\r\n";

// kExpected with another header line and font file name.
std::string expectedWith(const std::string& headerLine, const std::string& fontFile) {
    // Tests describeTheme, descriptionBytes, drawFontNumber and checkBuildNames. describeTheme
    // turns a theme name, a file name, a font number and a contact into the package file's path
    // and its lines. descriptionBytes joins those lines with CRLF into the bytes the file holds,
    // and the tests compare these with kExpected, altered by expectedWith only in the header line
    // and the font file name. The theme name is written in the current ANSI code page, so the
    // CodePage fixture restores whatever code page a test changed. checkBuildNames is checked row
    // by row for its four outcomes.
    std::string text = kExpected;
    const std::string header = "#{\"Theme\"},(01000000),2,2,1";
    text.replace(text.find(header), header.size(), headerLine);
    // 8 is the length of 4711.gdr, which occurs once, in the target path of the font line.
    text.replace(text.find("4711.gdr"), 8, fontFile);
    return text;
}

class CodePage : public ::testing::Test {
protected:
    // Restores the code page read at construction, so a test's setAnsiCodePage does not reach
    // later tests.
    ~CodePage() override { platform::setAnsiCodePage(previous_); }
    // Initialised before the test body runs, so it holds the code page from before any change.
    std::string previous_ = platform::ansiCodePage();
};

using ThemeDescription = CodePage;

TEST_F(ThemeDescription, HasSixtyTwoLinesEachEndedByCrLf) {
    // Set here, because the fixture only restores a code page and never chooses one.
    platform::setAnsiCodePage("UTF-8");
    const auto description = glimra::describeTheme("Theme", "MyTheme", 4711, "me@example.org");
    // The path is the file name with a .pkg extension inside a SIS folder, separated by a
    // backslash.
    EXPECT_EQ(description.file, "SIS\\MyTheme.pkg");
    // Blank lines count as lines: every file entry is followed by an empty line except the last,
    // which ends the file.
    EXPECT_EQ(description.lines.size(), 62u);
    EXPECT_EQ(glimra::descriptionBytes(description.lines), kExpected);
}

struct NameRow {
    std::string name;
    std::string codePage;
    std::string themeName;    // UTF-8, as typed
    std::string headerBytes;  // line 7 as the file holds it
    // Rows that leave the font number alone keep 4711 and its file name, so only the header line
    // differs from kExpected.
    unsigned fontNumber = 4711;
    std::string fontFile = "4711.gdr";

    // Prints only the row's name in gtest messages, instead of the whole struct.
    friend void PrintTo(const NameRow& row, std::ostream* out) { *out << row.name; }
};

class ThemeNameInDescription : public CodePage, public ::testing::WithParamInterface<NameRow> {};

TEST_P(ThemeNameInDescription, StandsBetweenTheQuotesAsTyped) {
    const NameRow& row = GetParam();
    // Set before describeTheme, because the name's bytes depend on the code page in force.
    platform::setAnsiCodePage(row.codePage);
    const auto description = glimra::describeTheme(row.themeName, "MyTheme", row.fontNumber, "me@example.org");
    EXPECT_EQ(glimra::descriptionBytes(description.lines), expectedWith(row.headerBytes, row.fontFile));
}

// Blanks are kept wherever they stand. Under CP1251 a Cyrillic name becomes single-byte codes,
// under UTF-8 its two-byte sequences. Each quote closes the string, adds <34> and opens a new
// piece, so a name ending in a quote leaves an empty piece before the closing quote. U+0085
// becomes a single blank, while U+00A0 keeps its two UTF-8 bytes. Font numbers 0 and 65534 change
// only the font file name.
INSTANTIATE_TEST_SUITE_P(
    Names, ThemeNameInDescription,
    ::testing::Values(
        NameRow{"blanks_only", "UTF-8", "   ", "#{\"   \"},(01000000),2,2,1"},
        NameRow{"blanks_around_and_inside", "CP1251", " My  theme ", "#{\" My  theme \"},(01000000),2,2,1"},
        NameRow{"cyrillic_in_cp1251", "CP1251", "Тема №1", "#{\"\xD2\xE5\xEC\xE0 \xB9\x31\"},(01000000),2,2,1"},
        NameRow{"cyrillic_in_utf8", "UTF-8", "Тема", "#{\"\xD0\xA2\xD0\xB5\xD0\xBC\xD0\xB0\"},(01000000),2,2,1"},
        // makesis takes no double quote inside a string: it stands as a character code between two pieces.
        NameRow{"double_quotes_as_character_codes", "UTF-8", "Say \"Hi\"", "#{\"Say \"<34>\"Hi\"<34>\"\"},(01000000),2,2,1"},
        NameRow{"a_lone_double_quote", "CP1251", "\"", "#{\"\"<34>\"\"},(01000000),2,2,1"},
        // A pasted name may hold line breaks; each CR and LF stands as a blank, the file keeps its lines.
        NameRow{"cr_lf_as_two_blanks", "UTF-8", "My\r\ntheme", "#{\"My  theme\"},(01000000),2,2,1"},
        NameRow{"lone_lf_and_cr_as_blanks", "CP1251", "a\nb\rc", "#{\"a b c\"},(01000000),2,2,1"},
        // Every other control character stands as a blank too: a NUL would end makesis's reading of the name.
        NameRow{"nul_as_a_blank", "UTF-8", std::string("My\0theme", 8), "#{\"My theme\"},(01000000),2,2,1"},
        NameRow{"tab_escape_and_delete_as_blanks", "CP1251", "a\tb\x1B" "c\x7F" "d", "#{\"a b c d\"},(01000000),2,2,1"},
        NameRow{"c1_next_line_as_one_blank", "UTF-8", "a\u0085b\u00A0c", "#{\"a b\xC2\xA0" "c\"},(01000000),2,2,1"},
        NameRow{"font_number_zero", "UTF-8", "Theme", "#{\"Theme\"},(01000000),2,2,1", 0, "0.gdr"},
        NameRow{"largest_font_number", "UTF-8", "Theme", "#{\"Theme\"},(01000000),2,2,1", 65534, "65534.gdr"}),
    RowName());

// Each of 200 draws must stay below 65535, so the highest possible number is the 65534 of the
// largest_font_number row.
TEST(FontNumber, IsDrawnBelowTheBoundAtEveryCall) {
    std::set<unsigned> drawn;
    for (int i = 0; i < 200; ++i) {
        const unsigned number = glimra::drawFontNumber();
        EXPECT_LT(number, 65535u);
        drawn.insert(number);
    }
    EXPECT_GT(drawn.size(), 1u);  // seeded anew from the clock, not one fixed sequence start
}

struct CheckRow {
    std::string name;
    std::string themeName;
    std::string fileName;
    glimra::BuildNamesCheck result;

    friend void PrintTo(const CheckRow& row, std::ostream* out) { *out << row.name; }
};

class BuildNames : public ::testing::TestWithParam<CheckRow> {};

TEST_P(BuildNames, AreCheckedForEmptinessLengthAndTheFileNamesCharacters) {
    // Both names are passed together. An empty name gives NameMissing, even for an empty file name
    // that would also be too short, so emptiness is checked first.
    EXPECT_EQ(glimra::checkBuildNames(GetParam().themeName, GetParam().fileName), GetParam().result);
}

using glimra::BuildNamesCheck;
// Length counts characters, not bytes, so the two-byte я is one character and too short. The
// passing file names hold only ASCII letters, digits and underscores. Blanks, path separators, a
// leading hyphen, a full stop, Cyrillic letters, a character beyond 16 bits and a line break each
// fail. A theme name of blanks alone passes.
INSTANTIATE_TEST_SUITE_P(
    Checks, BuildNames,
    ::testing::Values(CheckRow{"empty_theme_name", "", "ab", BuildNamesCheck::NameMissing},
                      CheckRow{"empty_file_name", "Theme", "", BuildNamesCheck::NameMissing},
                      CheckRow{"both_empty", "", "", BuildNamesCheck::NameMissing},
                      CheckRow{"one_character", "Theme", "a", BuildNamesCheck::FileNameTooShort},
                      CheckRow{"one_cyrillic_character_of_two_bytes", "Theme", "я", BuildNamesCheck::FileNameTooShort},
                      CheckRow{"two_characters", "Theme", "ab", BuildNamesCheck::Passed},
                      CheckRow{"letters_digits_and_underscores", "Theme", "My_Theme_09", BuildNamesCheck::Passed},
                      CheckRow{"a_theme_name_of_blanks_only", "   ", "ab", BuildNamesCheck::Passed},
                      CheckRow{"a_file_name_of_blanks_only", "Theme", "  ", BuildNamesCheck::FileNameHasOtherCharacters},
                      CheckRow{"a_folder_up", "Theme", "../x", BuildNamesCheck::FileNameHasOtherCharacters},
                      CheckRow{"a_folder_down", "Theme", "sub/x", BuildNamesCheck::FileNameHasOtherCharacters},
                      CheckRow{"a_backslash", "Theme", "sub\\x", BuildNamesCheck::FileNameHasOtherCharacters},
                      CheckRow{"a_leading_hyphen", "Theme", "-dx", BuildNamesCheck::FileNameHasOtherCharacters},
                      CheckRow{"a_full_stop", "Theme", "my.theme", BuildNamesCheck::FileNameHasOtherCharacters},
                      CheckRow{"cyrillic_letters", "Theme", "тема", BuildNamesCheck::FileNameHasOtherCharacters},
                      CheckRow{"a_character_beyond_16_bits", "Theme", "ab\U0001F600",
                               BuildNamesCheck::FileNameHasOtherCharacters},
                      CheckRow{"a_line_break", "Theme", "ab\n", BuildNamesCheck::FileNameHasOtherCharacters}),
    RowName());

}  // namespace
