/*
 * Checks the INI functions against the Windows profile rules. Writes must produce exact file
 * bytes, with CR LF line ends, and change only the targeted line or section. Reads match sections
 * and keys without case, trim blanks and surrounding quotes, cut values after 2047 characters, and
 * parse integers and booleans. Each row sets the ANSI code page first, which governs how values
 * convert between UTF-8 and the file's bytes. IniDocument is checked for scan work that grows
 * linearly with file length. Files carrying a UTF-16 or UTF-8 mark, or other line endings, are
 * written back, decoded, and checked for duplicate keys by Python's configparser.
 */
#include "platform/core/ini.h"
#include "support/core/row_name.h"

#include "platform/core/codepage.h"
#include "platform/core/ini_document.h"
#include "platform/core/process.h"
#include "platform/core/utf16.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using test_support::RowName;

namespace {

namespace fs = std::filesystem;

struct WriteRow {
    std::string name;
    std::optional<std::string> before;  // nullopt: no file yet
    std::string section;
    std::string key;
    std::string value;
    std::string after;                  // the file's bytes, exactly
    // The ANSI code page for the row. Values are given in UTF-8, and the file holds them in this
    // code page.
    std::string codePage = "UTF-8";
};

class IniWrite : public ::testing::TestWithParam<WriteRow> {};

TEST_P(IniWrite, changesOnlyWhatItMustAndWritesCrLfLines) {
    TemporaryFolder folder;
    // Set before the file is touched, so both the write and the expected bytes use the row's code
    // page.
    platform::setAnsiCodePage(GetParam().codePage);
    fs::path file = folder.root() / "Settings.ini";
    if (GetParam().before) folder.makeFile("Settings.ini", *GetParam().before);
    // An empty optional means the write succeeded; `after` is then compared byte for byte.
    EXPECT_EQ(platform::iniWriteString(file, GetParam().section, GetParam().key, GetParam().value), std::nullopt);
    EXPECT_EQ(TemporaryFolder::contentOf(file), GetParam().after);
}

// For example, the third row adds "b" right after "a=1", before the blank line that precedes
// "[Other]". The fourth row appends "[Other]" with no blank line before it.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniWrite,
    ::testing::Values(
        WriteRow{"a_missing_file_is_created_with_its_section", std::nullopt, "General", "Editor1", "mspaint.exe",
                 "[General]\r\nEditor1=mspaint.exe\r\n"},
        WriteRow{"an_existing_value_is_replaced_in_place", "[General]\r\nEditor1=old\r\nLabel1=Paint\r\n", "General",
                 "Editor1", "new", "[General]\r\nEditor1=new\r\nLabel1=Paint\r\n"},
        WriteRow{"a_new_key_goes_after_the_last_key_of_its_section_before_the_blank_lines",
                 "[General]\r\na=1\r\n\r\n[Other]\r\nTop=0\r\n", "General", "b", "2",
                 "[General]\r\na=1\r\nb=2\r\n\r\n[Other]\r\nTop=0\r\n"},
        WriteRow{"a_new_section_is_appended_at_the_end_of_the_file", "[General]\r\na=1\r\n", "Other", "Top", "0",
                 "[General]\r\na=1\r\n[Other]\r\nTop=0\r\n"},
        WriteRow{"section_and_key_are_matched_without_case", "[GENERAL]\r\nEDITOR1=old\r\n", "general", "editor1",
                 "x", "[GENERAL]\r\nEDITOR1=x\r\n"},
        WriteRow{"blanks_around_a_key_do_not_hide_it", "[General]\r\n  Editor1 = old \r\n", "General", "Editor1",
                 "new", "[General]\r\nEditor1=new\r\n"},
        WriteRow{"an_empty_string_keeps_the_key_with_an_empty_value", "[General]\r\nEditor2=old\r\n", "General",
                 "Editor2", "", "[General]\r\nEditor2=\r\n"},
        WriteRow{"lines_ended_by_lf_alone_come_back_with_cr_lf", "[General]\nEditor1=a\n", "General", "Editor2", "b",
                 "[General]\r\nEditor1=a\r\nEditor2=b\r\n"},
        WriteRow{"comments_and_other_sections_stay_as_they_were",
                 "; keep me\r\n[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "B", "y", "3",
                 "; keep me\r\n[A]\r\nx=1\r\n[B]\r\ny=3\r\n"},
        WriteRow{"a_cp1251_value_is_written_in_its_bytes", std::nullopt, "General", "Label2", "Редактор №2",
                 "[General]\r\nLabel2=\xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0 \xB9\x32\r\n", "CP1251"}),
    RowName());

// `read` is what iniReadString must return. The fallback "fallback" stands for a value that was
// not found.
struct ReadRow {
    std::string name;
    std::string content;
    std::string section;
    std::string key;
    std::string read;
    std::string codePage = "UTF-8";
};

class IniRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(IniRead, findsTheValueAsWindowsDoes) {
    TemporaryFolder folder;
    platform::setAnsiCodePage(GetParam().codePage);
    fs::path file = folder.makeFile("Settings.ini", GetParam().content);
    EXPECT_EQ(platform::iniReadString(file, GetParam().section, GetParam().key, "fallback"), GetParam().read);
}

// A quote at only one end is kept as written. Of two keys that differ only in case, the first
// wins. A line starting with ';' is never a key, even when asked for by that exact name.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniRead,
    ::testing::Values(
        ReadRow{"blanks_around_key_and_value_are_trimmed", "[General]\r\n  Editor1 \t=  paint me  \r\n", "General",
                "Editor1", "paint me"},
        ReadRow{"section_and_key_are_matched_without_case", "[general]\r\neditor1=x\r\n", "GENERAL", "EDITOR1", "x"},
        ReadRow{"surrounding_double_quotes_are_removed", "[G]\r\nk=\"C:\\a b\\x.exe\"\r\n", "G", "k", "C:\\a b\\x.exe"},
        ReadRow{"surrounding_single_quotes_are_removed", "[G]\r\nk='two words'\r\n", "G", "k", "two words"},
        ReadRow{"a_quote_at_one_end_only_is_kept", "[G]\r\nk=\"x.exe %1\r\n", "G", "k", "\"x.exe %1"},
        ReadRow{"an_empty_value_reads_empty", "[G]\r\nk=\r\n", "G", "k", ""},
        ReadRow{"a_missing_key_gives_the_fallback", "[G]\r\nother=1\r\n", "G", "k", "fallback"},
        ReadRow{"a_key_of_another_section_is_not_found", "[G]\r\n[H]\r\nk=1\r\n", "G", "k", "fallback"},
        ReadRow{"a_key_before_any_section_is_not_found", "k=1\r\n[G]\r\n", "G", "k", "fallback"},
        ReadRow{"the_first_of_two_keys_wins", "[G]\r\nk=first\r\nK=second\r\n", "G", "k", "first"},
        ReadRow{"an_equals_sign_inside_the_value_stays", "[G]\r\nk=a=b\r\n", "G", "k", "a=b"},
        ReadRow{"a_comment_line_is_no_key", "[G]\r\n;k=1\r\n", "G", ";k", "fallback"},
        ReadRow{"a_cp1251_value_is_read_as_utf8", "[General]\r\nLabel2=\xD0\xE5\xE4\xE0\xEA\xF2\xEE\xF0 \xB9\x32\r\n",
                "General", "Label2", "Редактор №2", "CP1251"}),
    RowName());

// Every kind of read returns its fallback, and reading never creates the file.
TEST(IniRead, aMissingFileGivesTheFallback) {
    TemporaryFolder folder;
    fs::path file = folder.root() / "none.ini";
    EXPECT_EQ(platform::iniReadString(file, "G", "k", "fallback"), "fallback");
    EXPECT_EQ(platform::iniReadInt(file, "G", "k", 7), 7);
    EXPECT_TRUE(platform::iniReadBool(file, "G", "k", true));
    EXPECT_FALSE(fs::exists(file));
}

TEST(IniRead, aValueIsCutAfter2047Characters) {
    TemporaryFolder folder;
    platform::setAnsiCodePage("UTF-8");
    std::string longValue(2047, 'a');
    // "exact" holds exactly 2047 characters. "longer" holds 2049, ending in "bc", and must read
    // back cut to the same 2047 'a's.
    fs::path file = folder.makeFile("long.ini", "[G]\r\nexact=" + longValue + "\r\nlonger=" + longValue + "bc\r\n");
    EXPECT_EQ(platform::iniReadString(file, "G", "exact", ""), longValue);
    EXPECT_EQ(platform::iniReadString(file, "G", "longer", ""), longValue);
}

struct IntRow {
    std::string name;
    std::string value;
    int read;
};

class IniReadInt : public ::testing::TestWithParam<IntRow> {};

// The fallback 42 is returned only for an empty value. A present value without digits reads as 0.
TEST_P(IniReadInt, readsAsGetPrivateProfileInt) {
    TemporaryFolder folder;
    fs::path file = folder.makeFile("n.ini", "[G]\r\nk=" + GetParam().value + "\r\n");
    EXPECT_EQ(platform::iniReadInt(file, "G", "k", 42), GetParam().read);
}

// Blanks and surrounding quotes are stripped before parsing, and hexadecimal follows 0x or 0X; for
// example, "0x1F" is 16 + 15 = 31.
INSTANTIATE_TEST_SUITE_P(Rows, IniReadInt,
                         ::testing::Values(IntRow{"plain_digits", "12", 12}, IntRow{"a_minus_sign", "-5", -5},
                                           IntRow{"a_plus_sign", "+7", 7}, IntRow{"hexadecimal_after_0x", "0x1F", 31},
                                           IntRow{"hexadecimal_after_0X", "0X10", 16},
                                           IntRow{"leading_digits_before_other_text", "12abc", 12},
                                           IntRow{"text_without_digits_reads_zero", "abc", 0},
                                           IntRow{"blanks_around_the_number", "  3  ", 3},
                                           IntRow{"quotes_around_the_number", "\"9\"", 9},
                                           IntRow{"an_empty_value_gives_the_fallback", "", 42}),
                         RowName());

TEST(IniNumbers, areWrittenInDecimalAndBooleansAsZeroOrOne) {
    TemporaryFolder folder;
    fs::path file = folder.root() / "Settings.ini";
    EXPECT_EQ(platform::iniWriteInt(file, "General", "DefaultEditor", -3), std::nullopt);
    EXPECT_EQ(platform::iniWriteBool(file, "Other", "Top", false), std::nullopt);
    EXPECT_EQ(platform::iniWriteBool(file, "Other", "Bottom", true), std::nullopt);
    // Written as -3 in decimal. "[Other]" is appended after "[General]", and "Bottom" goes after
    // "Top", the last key of its section.
    EXPECT_EQ(TemporaryFolder::contentOf(file), "[General]\r\nDefaultEditor=-3\r\n[Other]\r\nTop=0\r\nBottom=1\r\n");
    EXPECT_EQ(platform::iniReadInt(file, "general", "defaulteditor", 0), -3);
    EXPECT_FALSE(platform::iniReadBool(file, "Other", "Top", true));
    EXPECT_TRUE(platform::iniReadBool(file, "Other", "Bottom", false));
}

TEST(IniBool, isTrueForAnyIntegerButZero) {
    TemporaryFolder folder;
    // "yes" has no leading digits, so it reads as the integer 0 and gives false even though the
    // default is true.
    fs::path file = folder.makeFile("b.ini", "[G]\r\ntwo=2\r\nword=yes\r\n");
    EXPECT_TRUE(platform::iniReadBool(file, "G", "two", false));
    EXPECT_FALSE(platform::iniReadBool(file, "G", "word", true));
}

TEST(IniWrite, failsWhenTheFolderIsMissingAndCreatesNothing) {
    TemporaryFolder folder;
    // A non-empty error is expected, and the missing folder is not created.
    EXPECT_TRUE(platform::iniWriteString(folder.root() / "missing" / "x.ini", "G", "k", "v"));
    EXPECT_FALSE(fs::exists(folder.root() / "missing"));
}

TEST(IniWrite, leavesNoTemporaryFileBeside) {
    TemporaryFolder folder;
    fs::create_directory(folder.root() / "cfg");
    fs::path file = folder.root() / "cfg" / "pakvue.INI";
    ASSERT_EQ(platform::iniWriteString(file, "TFormMain", "Left", "10"), std::nullopt);
    // The second write spells the file "PAKVUE.ini", which finds "pakvue.INI". Both keys then end
    // up in one file, and the folder holds one entry.
    ASSERT_EQ(platform::iniWriteString(folder.root() / "cfg" / "PAKVUE.ini", "TFormMain", "Top", "20"), std::nullopt);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.root() / "cfg")) ++entries;
    EXPECT_EQ(entries, 1u);
    EXPECT_EQ(TemporaryFolder::contentOf(file), "[TFormMain]\r\nLeft=10\r\nTop=20\r\n");
}

// Long sections: each read or write looks at every line a few times at most, never once per line of its
// section for each line (a file of many thousand keys then took minutes to save).
struct WorkRow {
    // Runs one read or write on the parsed document.
    std::string name;
    std::function<void(platform::IniDocument&)> access;
};

class IniDocumentWork : public ::testing::TestWithParam<WorkRow> {};

// linesScanned counts the lines the document looked at, so the bound checks total work rather than
// time.
TEST_P(IniDocumentWork, scansEachLineAFewTimesAtMost) {
    constexpr std::size_t kKeys = 2000;
    std::string bytes = "[General]\r\n";
    for (std::size_t i = 0; i < kKeys; ++i) bytes += "Extra" + std::to_string(i) + "=1\r\n";
    bytes += "\r\n[Other]\r\nTop=0\r\n";
    // The lines are "[General]", 2000 keys, the blank line, "[Other]" and "Top=0": 2004 lines,
    // which allows at most 8016 scans.
    const std::size_t lines = kKeys + 4;
    auto document = platform::IniDocument::parse(bytes);
    GetParam().access(document);
    EXPECT_LE(document.linesScanned(), 4 * lines);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IniDocumentWork,
    ::testing::Values(
        WorkRow{"a_new_key_appended_to_a_long_section",
                [](platform::IniDocument& d) { d.setValue("General", "Editor1", "gimp"); }},
        WorkRow{"the_last_key_of_a_long_section_replaced",
                [](platform::IniDocument& d) { d.setValue("general", "EXTRA1999", "2"); }},
        WorkRow{"a_missing_key_of_a_long_section_read",
                [](platform::IniDocument& d) { EXPECT_FALSE(d.value("General", "Editor1")); }}),
    RowName());

// Files saved by a Windows editor: UTF-16 with its mark in either byte order, UTF-8 with its mark, lines
// ended by CR alone. Each is read, written back (one key replaced, one added), and the file then read by
// Python's own decoding and INI reader, which refuses a section or a key that stands twice.
struct EditorFileRow {
    std::string name;
    std::string text;  // UTF-8; lines as the file has them
    platform::TextMark mark;
    std::string codePage = "UTF-8";

    // gtest prints the row through this overload, so failure messages show the name and not the
    // UTF-8 text.
    friend void PrintTo(const EditorFileRow& row, std::ostream* out) { *out << row.name; }
};

// Puts U+FEFF before the text, so the encoded bytes begin with the byte-order mark in the chosen
// order.
std::string inUtf16(const std::string& utf8, bool bigEndian) {
    const std::u16string units = u'\uFEFF' + platform::utf16FromUtf8(utf8);
    const auto bytes = platform::utf16Bytes(units, bigEndian);
    return std::string(bytes.begin(), bytes.end());
}

std::string fileBytes(const EditorFileRow& row) {
    switch (row.mark) {
    case platform::TextMark::Utf16Le: return inUtf16(row.text, false);
    case platform::TextMark::Utf16Be: return inUtf16(row.text, true);
    // Prepends the UTF-8 byte-order mark to the text.
    case platform::TextMark::Utf8: return "\xEF\xBB\xBF" + row.text;
    case platform::TextMark::None: break;
    }
    return row.text;
}

// "section<TAB>key<TAB>value" lines, sorted, as Python reads the file; empty when Python refuses it.
std::vector<std::string> readByPython(const fs::path& file) {
    // `utf-8-sig` also drops a UTF-8 mark. `strict=True` raises on a section or key that appears
    // twice. Setting optionxform to `str` keeps the case of keys so they can be compared exactly.
    static constexpr std::string_view script = R"(
import codecs, configparser, sys
data = open(sys.argv[1], 'rb').read()
utf16 = data[:2] in (codecs.BOM_UTF16_LE, codecs.BOM_UTF16_BE)
text = data.decode('utf-16' if utf16 else 'utf-8-sig').replace('\r\n', '\n').replace('\r', '\n')
ini = configparser.ConfigParser(interpolation=None, strict=True)
ini.optionxform = str
ini.read_string(text)
lines = sorted(s + '\t' + k + '\t' + v for s in ini.sections() for k, v in ini[s].items())
sys.stdout.buffer.write(('\n'.join(lines) + '\n').encode('utf-8'))
)";
    // Switches to UTF-8 for the rest of the test, replacing the row's code page.
    platform::setAnsiCodePage("UTF-8");
    std::vector<std::string> out, err;
    auto failed = platform::RunAndCapture("python3 -c " + platform::quoteArgument(script) + " " +
                                              platform::quoteArgument(file.string()), out, err);
    // A Python refusal exits with a failure and writes a traceback to stderr, so these two checks
    // catch a duplicated section or key.
    EXPECT_EQ(failed, std::nullopt);
    EXPECT_EQ(err, std::vector<std::string>{});
    return out;
}

class IniEditorFile : public ::testing::TestWithParam<EditorFileRow> {};

TEST_P(IniEditorFile, isReadAndWrittenBackInItsOwnFormWithNoKeyTwice) {
    // The whole check depends on Python's reader, so the test is skipped when python3 is absent.
    if (!platform::findProgram("python3")) GTEST_SKIP() << "python3 is not installed (scripts/setup installs it)";
    TemporaryFolder folder;
    const EditorFileRow& row = GetParam();
    const std::string before = fileBytes(row);
    const fs::path file = folder.makeFile("Settings.ini", before);
    // Set after the file is made. The reads below must still decode a file that has a mark by its
    // mark, even in a CP1251 locale.
    platform::setAnsiCodePage(row.codePage);

    EXPECT_EQ(platform::iniReadString(file, "General", "Editor1", "none"), "C:\\Tools\\paint.exe");
    EXPECT_EQ(platform::iniReadString(file, "general", "Label2", "none"), "Редактор №2");
    EXPECT_EQ(platform::iniReadInt(file, "Other", "Top", 0), 1);
    // One existing key is replaced and one new key is added to "[Other]". If the lines were
    // misread, a second "Editor1" or "[General]" would appear, and Python would refuse the file.
    EXPECT_EQ(platform::iniWriteString(file, "General", "Editor1", "gimp"), std::nullopt);
    EXPECT_EQ(platform::iniWriteString(file, "Other", "NCEiD", "Сверху"), std::nullopt);
    EXPECT_EQ(platform::iniReadString(file, "General", "Editor1", "none"), "gimp");
    EXPECT_EQ(platform::iniReadString(file, "Other", "NCEiD", "none"), "Сверху");

    const std::string after = TemporaryFolder::contentOf(file);
    const auto mark = platform::markBytes(row.mark);
    // The rewritten file must begin with the same mark bytes the row's form calls for.
    EXPECT_EQ(after.substr(0, mark.size()), std::string(mark.begin(), mark.end()));
    EXPECT_EQ(readByPython(file), (std::vector<std::string>{
                                      "General\tEditor1\tgimp",
                                      "General\tLabel2\tРедактор №2",
                                      "Other\tNCEiD\tСверху",
                                      "Other\tTop\t1",
                                  }));
}

// Has a blank line between the sections, as a saved file would.
const std::string kEditorText = "[General]\r\nEditor1=C:\\Tools\\paint.exe\r\nLabel2=Редактор №2\r\n\r\n[Other]\r\nTop=1\r\n";

std::string withLineEnds(std::string text, std::string_view end) {
    // Each search resumes just after the inserted end, so the new text is never scanned again. For
    // example, "a\r\nb" with "\r" becomes "a\rb".
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + end.size()))
        text.replace(at, 2, end);
    return text;
}

// Covers both UTF-16 byte orders, a UTF-8 mark, a file with no mark, and CR-only or LF-only line
// ends. Some rows use a CP1251 locale, which must not override the file's own mark.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniEditorFile,
    ::testing::Values(
        EditorFileRow{"utf-16 little-endian with its mark, as Notepad saves it", kEditorText, platform::TextMark::Utf16Le},
        EditorFileRow{"utf-16 big-endian with its mark", kEditorText, platform::TextMark::Utf16Be},
        EditorFileRow{"utf-16 in a cp1251 locale with lines ended by cr alone", withLineEnds(kEditorText, "\r"),
                      platform::TextMark::Utf16Le, "CP1251"},
        EditorFileRow{"utf-8 with its mark in a cp1251 locale", kEditorText, platform::TextMark::Utf8, "CP1251"},
        EditorFileRow{"utf-8 with its mark and lines ended by lf alone", withLineEnds(kEditorText, "\n"),
                      platform::TextMark::Utf8},
        EditorFileRow{"no mark and lines ended by cr alone", withLineEnds(kEditorText, "\r"), platform::TextMark::None}),
    RowName());

}  // namespace
