// The package description of the compile command: option codes, line forms and bytes on disk.

#include "pakvue/core/pkg_description.h"
#include "platform/core/codepage.h"
#include "platform/core/paths.h"
#include "support/core/row_name.h"
#include "support/core/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using pakvue::PkgHeaderTexts;
using pakvue::PkgListItem;
using pakvue::TFileEntry;

// Names each generated test from its row; shared by both suites here.
constexpr test_support::RowName rowName;

struct OptionCase {
    const char* name;
    // A raw number cast to FileType, so values past the named types can be tested.
    std::uint32_t fileType;
    // Only the low 16 bits count, as the rows show.
    std::uint32_t details;
    // Expected codes, each starting with a comma; empty when the type has none.
    const char* codes;
};
// Lets gtest print a row as its name rather than its raw bytes.
void PrintTo(const OptionCase& row, std::ostream* out) { *out << row.name; }

class FileOptions : public ::testing::TestWithParam<OptionCase> {};

// Exercises the mapping from type and details alone, with no description built.
TEST_P(FileOptions, GiveTheCodesOfTheTable) {
    EXPECT_EQ(pakvue::PkgFileOptions(static_cast<pakvue::FileType>(GetParam().fileType), GetParam().details),
              GetParam().codes);
}

// Type 1 takes TC, TS, TA or TE from a low byte of 0 to 3. Type 3 takes RI, RR or RB from the low
// byte, then RE for a second byte of 1 and RW for 2; for example 0x0102 gives low byte 2 (RB) and
// byte 1 (RE). Type 5 takes OC or OW from a low byte of 0 or 1. Types 2, 6 and up, and the top
// bit, give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileOptions,
    ::testing::Values(
        OptionCase{"a_standard_file_is_ff_whatever_its_details", 0, 0x0302, ",FF"},
        OptionCase{"a_text_with_continue_is_ft_tc", 1, 0, ",FT,TC"},
        OptionCase{"a_text_that_skips_the_next_file_is_ft_ts", 1, 1, ",FT,TS"},
        OptionCase{"a_text_that_aborts_is_ft_ta", 1, 2, ",FT,TA"},
        OptionCase{"a_text_that_aborts_and_undoes_is_ft_te", 1, 3, ",FT,TE"},
        OptionCase{"a_text_with_another_button_is_ft_alone", 1, 4, ",FT"},
        OptionCase{"a_text_ignores_the_second_byte", 1, 0x0201, ",FT,TS"},
        OptionCase{"a_component_has_no_code", 2, 0x0102, ""},
        OptionCase{"a_run_file_at_installation_is_fr_ri", 3, 0, ",FR,RI"},
        OptionCase{"a_run_file_at_removal_is_fr_rr", 3, 1, ",FR,RR"},
        OptionCase{"a_run_file_at_both_closed_at_the_end_is_fr_rb_re", 3, 0x0102, ",FR,RB,RE"},
        OptionCase{"a_run_file_at_installation_waited_for_is_fr_ri_rw", 3, 0x0200, ",FR,RI,RW"},
        OptionCase{"a_run_mode_of_three_writes_only_the_flag", 3, 0x0103, ",FR,RE"},
        OptionCase{"a_run_mode_of_four_writes_only_the_flag", 3, 0x0204, ",FR,RW"},
        OptionCase{"a_run_mode_of_four_without_flag_is_fr_alone", 3, 4, ",FR"},
        OptionCase{"a_second_byte_of_three_adds_nothing", 3, 0x0301, ",FR,RR"},
        OptionCase{"bits_16_to_31_never_matter", 3, 0xFFFF0102, ",FR,RB,RE"},
        OptionCase{"a_file_created_later_is_fn", 4, 0x0102, ",FN"},
        OptionCase{"a_file_opened_and_closed_at_the_end_is_fm_oc", 5, 0, ",FM,OC"},
        OptionCase{"a_file_opened_and_waited_for_is_fm_ow", 5, 1, ",FM,OW"},
        OptionCase{"a_file_opened_with_another_mode_is_fm_alone", 5, 0x0102, ",FM"},
        OptionCase{"a_type_above_five_has_no_code", 6, 0, ""},
        OptionCase{"a_type_with_the_top_bit_set_has_no_code", 0x80000000, 0, ""}),
    rowName);

// --- the description ----------------------------------------------------------------------------

constexpr const char* kFolder = "/opt/pv";

// Fixed name, uid and versions; the requisite uid and product name are empty unless a row passes
// them.
PkgHeaderTexts header(std::string requisiteUid = "", std::string productName = "") {
    return {"Demo", "0A1B2C3D", "1", "05", std::move(requisiteUid), std::move(productName)};
}

// The copy name is the bare name of the list text, and the entry's first field is always 0.
PkgListItem item(std::string text, std::uint32_t fileType = 0, std::uint32_t details = 0) {
    std::string copyName = platform::bareName(text);
    return {std::move(text), TFileEntry{0, static_cast<pakvue::FileType>(fileType), details}, std::move(copyName)};
}

// Keys are the folder joined to "\TEMP\" and the copy name, the exact source paths the description
// asks about.
const std::map<std::string, std::uint32_t> kComponentUids = {
    {"/opt/pv\\TEMP\\Sub.SiS", 0x1234ABCD},
    {"/opt/pv\\TEMP\\file.txt", 0x00000007},
};

// Looks up a component's UID by exact source path; any other path gets an Error naming that path.
platform::Expected<std::uint32_t> uidFromTable(const std::string& sourcePath) {
    const auto found = kComponentUids.find(sourcePath);
    if (found == kComponentUids.end()) return platform::Error{sourcePath, "No such file or directory"};
    return found->second;
}

struct DescriptionCase {
    const char* name;
    PkgHeaderTexts header;
    std::vector<PkgListItem> items;
    // Expected file content, CR LF endings included, in the code page's single bytes.
    std::string bytes;
};
void PrintTo(const DescriptionCase& row, std::ostream* out) { *out << row.name; }

class Description : public ::testing::TestWithParam<DescriptionCase> {
protected:
    // CP1251, so the Cyrillic row can show its single-byte encoding.
    void SetUp() override { platform::setAnsiCodePage("CP1251"); }
    // Puts UTF-8 back so later tests are not affected.
    void TearDown() override { platform::setAnsiCodePage("UTF-8"); }
};

TEST_P(Description, IsWrittenInTheLineFormsWithCrLfInTheCodePage) {
    const DescriptionCase& c = GetParam();
    auto lines = pakvue::buildPkgDescription(c.header, c.items, kFolder, uidFromTable);
    // On failure, prints the path that stopped the build.
    ASSERT_TRUE(lines.ok()) << lines.error().path;
    EXPECT_EQ(pakvue::pkgDescriptionBytes(*lines), c.bytes);
}

// Lines are "&EN", then #{name},(0xuid),major,minor,0, then a requisite line when either requisite
// field is set, then one line per item. A file line is "folder\TEMP\copy"-"destination" plus its
// codes, and the destination stays empty unless the text has a backslash. A text holding "sis" in
// any case becomes @"source",(0x + eight hex digits). Texts go in unescaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, Description,
    ::testing::Values(
        DescriptionCase{"an_empty_list_gives_the_language_and_header_lines", header(), {},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n"},
        DescriptionCase{"both_requisite_fields_filled_add_the_requisite_line", header("101F6F88", "Series60ProductID"),
                        {},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n"
                        "(0x101F6F88), 0, 0, 0, {\"Series60ProductID\"}\r\n"},
        DescriptionCase{"only_the_product_name_filled_writes_an_empty_requisite_uid", header("", "Prod"), {},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n(0x), 0, 0, 0, {\"Prod\"}\r\n"},
        DescriptionCase{"only_the_requisite_uid_filled_writes_an_empty_product_name", header("1", ""), {},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n(0x1), 0, 0, 0, {\"\"}\r\n"},
        DescriptionCase{"a_bare_name_text_file_has_no_destination", header(), {item("readme.txt", 1, 2)},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n"
                        "\"/opt/pv\\TEMP\\readme.txt\"-\"\",FT,TA\r\n"},
        DescriptionCase{"a_full_install_path_is_the_destination_and_its_bare_name_the_source", header(),
                        {item("!:\\system\\apps\\Demo\\run.exe", 3, 0x0102)},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n"
                        "\"/opt/pv\\TEMP\\run.exe\"-\"!:\\system\\apps\\Demo\\run.exe\",FR,RB,RE\r\n"},
        DescriptionCase{"a_name_after_a_drive_colon_without_backslash_has_no_destination", header(),
                        {item("c:name.dat")},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n\"/opt/pv\\TEMP\\name.dat\"-\"\",FF\r\n"},
        DescriptionCase{"a_component_type_without_sis_in_its_text_is_a_plain_file_line", header(),
                        {item("!:\\a\\b.dat", 2, 0x0102)},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n\"/opt/pv\\TEMP\\b.dat\"-\"!:\\a\\b.dat\"\r\n"},
        DescriptionCase{"sis_in_any_case_makes_a_component_line_whatever_the_type", header(),
                        {item("!:\\system\\Sub.SiS", 1, 2)},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n@\"/opt/pv\\TEMP\\Sub.SiS\",(0x1234ABCD)\r\n"},
        DescriptionCase{"sis_inside_a_folder_name_makes_a_component_line_too", header(),
                        {item("!:\\old.sis.d\\file.txt", 0, 0)},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n@\"/opt/pv\\TEMP\\file.txt\",(0x00000007)\r\n"},
        DescriptionCase{"a_type_with_the_top_bit_set_gets_no_codes", header(), {item("x\\y", 0x80000005, 1)},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n\"/opt/pv\\TEMP\\y\"-\"x\\y\"\r\n"},
        DescriptionCase{"items_are_written_top_to_bottom", header(),
                        {item("!:\\a\\one.txt", 4), item("two.txt", 1, 0), item("!:\\a\\three.mim", 5, 1)},
                        "&EN\r\n#{\"Demo\"},(0x0A1B2C3D),1,05,0\r\n"
                        "\"/opt/pv\\TEMP\\one.txt\"-\"!:\\a\\one.txt\",FN\r\n"
                        "\"/opt/pv\\TEMP\\two.txt\"-\"\",FT,TC\r\n"
                        "\"/opt/pv\\TEMP\\three.mim\"-\"!:\\a\\three.mim\",FM,OW\r\n"},
        DescriptionCase{"header_texts_go_in_as_typed_with_quotes_and_blanks_unchanged",
                        {"My \"best\" app ", "zz", "x", "", "", ""}, {},
                        "&EN\r\n#{\"My \"best\" app \"},(0xzz),x,,0\r\n"},
        DescriptionCase{"cyrillic_texts_are_single_bytes_of_the_code_page",
                        {"\xD0\xA2\xD0\xB5\xD0\xBC\xD0\xB0", "1", "1", "0", "", "\xE2\x84\x96"},
                        {item("!:\\\xD1\x84.txt")},
                        "&EN\r\n#{\"\xD2\xE5\xEC\xE0\"},(0x1),1,0,0\r\n(0x), 0, 0, 0, {\"\xB9\"}\r\n"
                        "\"/opt/pv\\TEMP\\\xF4.txt\"-\"!:\\\xF4.txt\",FF\r\n"}),
    rowName);

// The reader fails on b.sis; c.sis is never asked for and a.txt never needed a UID, so the first
// failure ends the build and its path and reason pass through unchanged.
TEST(DescriptionComponents, AComponentWhoseUidCannotBeReadStopsTheDescription) {
    std::vector<std::string> asked;
    auto failing = [&](const std::string& path) -> platform::Expected<std::uint32_t> {
        asked.push_back(path);
        return platform::Error{path, "Permission denied"};
    };
    auto lines = pakvue::buildPkgDescription(header(), {item("a.txt"), item("b.sis"), item("c.sis")}, kFolder,
                                             failing);
    ASSERT_FALSE(lines.ok());
    EXPECT_EQ(lines.error().path, "/opt/pv\\TEMP\\b.sis");
    EXPECT_EQ(lines.error().reason, "Permission denied");
    EXPECT_EQ(asked, std::vector<std::string>{"/opt/pv\\TEMP\\b.sis"});
}

// --- a component's UID from its temporary copy --------------------------------------------------

class ComponentUid : public ::testing::Test {
protected:
    // The copies live in TEMP under a fresh temporary root for each test.
    void SetUp() override {
        folder = temporary_.root();
        std::filesystem::create_directories(folder / "TEMP");
    }

    // Binary mode, so the bytes land exactly as given.
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / "TEMP" / name, std::ios::binary) << bytes;
    }
    // "Temp" with a backslash differs in case from the TEMP folder, so the reader has to resolve
    // both the folder and the file while ignoring case.
    std::string source(const std::string& name) const { return folder.string() + "\\Temp\\" + name; }

    test_support::TemporaryFolder temporary_;
    std::filesystem::path folder;
};

// The bytes 3D 2C 1B 0A read little-endian give 0x0A1B2C3D, and the two bytes after them are
// ignored.
TEST_F(ComponentUid, IsTheFirstFourBytesLittleEndianFoundWithoutCase) {
    write("Sub.SIS", std::string("\x3D\x2C\x1B\x0A\x12\x3A", 6));
    auto uid = pakvue::readComponentUid(source("sub.sis"));
    ASSERT_TRUE(uid.ok()) << uid.error().reason;
    EXPECT_EQ(*uid, 0x0A1B2C3Du);

    // All four bytes at FF give 0xFFFFFFFF, with no sign spilling in.
    write("high.sis", std::string("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(*pakvue::readComponentUid(source("high.sis")), 0xFFFFFFFFu);
}

// A missing copy and a copy of only 3 bytes are both refused, each with an error whose path names
// the file.
TEST_F(ComponentUid, AMissingOrTooShortCopyIsRefusedNamingTheFile) {
    auto missing = pakvue::readComponentUid(source("none.sis"));
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().path.find("none.sis"), std::string::npos);
    EXPECT_FALSE(missing.error().reason.empty());

    write("short.sis", "abc");
    auto shortCopy = pakvue::readComponentUid(source("short.sis"));
    ASSERT_FALSE(shortCopy.ok());
    EXPECT_NE(shortCopy.error().path.find("short.sis"), std::string::npos);
}

}  // namespace
