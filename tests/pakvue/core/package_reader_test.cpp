/*
 * Tests of the package reader, run through OpenTest's open, which hands back an Opened holding the
 * header texts, the list, the entries, the reports, the copies, a stop value and a wrong-format
 * flag. Each parameterised row builds its package with sis_fixture's Package builder when the test
 * runs, sometimes patching bytes of the built result, and then compares what open gives. The
 * groups cover, in turn, the format check, how header numbers are shown, the walk over records
 * with its listing, copy naming and error reports, and how names pass through the ANSI code page.
 */
#include "pakvue/core/hex_code_to_char.h"
#include "pakvue/core/package_reader.h"

#include "open_fixture.h"
#include "support/core/sis_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace sis_fixture;
using open_fixture::Opened;
using open_fixture::OpenTest;
using open_fixture::RowName;
using Copies = std::map<std::string, std::string>;

// ---- format check

struct FormatRow {
    // Row label, also used by RowName to name the generated test.
    std::string name;
    // A function rather than bytes, so each row builds a fresh package only when its test runs.
    std::function<Bytes()> package;
    // Whether open is expected to flag the bytes as the wrong format.
    bool wrongFormat;
};

// A default Package with no records, so even an accepted package lists and copies nothing.
Bytes validPackage() { return Package{}.build().bytes; }

// resize cuts the valid package down to size bytes, or pads it with zero bytes if size is longer.
Bytes validPrefix(std::size_t size) {
    Bytes bytes = validPackage();
    bytes.resize(size);
    return bytes;
}

// Overwrites a single byte of an otherwise valid package; at must lie inside it, since operator[]
// is unchecked.
Bytes withByte(std::size_t at, std::uint8_t value) {
    Bytes bytes = validPackage();
    bytes[at] = value;
    return bytes;
}

class FormatCheck : public OpenTest, public ::testing::WithParamInterface<FormatRow> {};

// Refused or not, no row has records, so list and copies stay empty either way.
TEST_P(FormatCheck, refusesWhatIsNoPackageAndListsNothing) {
    Opened opened = open(GetParam().package());
    EXPECT_EQ(opened.wrongFormat, GetParam().wrongFormat);
    EXPECT_TRUE(opened.list.empty());
    EXPECT_TRUE(opened.copies.empty());
}

// Rows 8 to 11 each push one checked byte one step off the value in its row name, while byte 4
// shows that the other uid bytes may change freely; the 63 and 64 byte prefixes mark the smallest
// accepted size.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatCheck,
    ::testing::Values(
        FormatRow{"a_package_of_63_bytes_is_the_wrong_format", [] { return validPrefix(63); }, true},
        FormatRow{"an_empty_file_is_the_wrong_format", [] { return Bytes{}; }, true},
        FormatRow{"byte_8_differing_from_19_is_the_wrong_format", [] { return withByte(8, 0x18); }, true},
        FormatRow{"byte_9_differing_from_04_is_the_wrong_format", [] { return withByte(9, 0x05); }, true},
        FormatRow{"byte_10_differing_from_00_is_the_wrong_format", [] { return withByte(10, 0x01); }, true},
        FormatRow{"byte_11_differing_from_10_is_the_wrong_format", [] { return withByte(11, 0x11); }, true},
        FormatRow{"the_other_uid_bytes_are_not_checked", [] { return withByte(4, 0xEE); }, false},
        FormatRow{"a_package_of_exactly_64_bytes_passes", [] { return validPrefix(64); }, false}),
    RowName());

// STREQ compares the characters, not the pointer, so this pins the exact message text.
TEST_F(OpenTest, wrongFormatMessageIsTheProgramsText) { EXPECT_STREQ(pakvue::kWrongFormatMessage, "Wrong format!"); }

// ---- header fields

struct HeaderRow {
    std::string name;
    // Written into the package header as a number.
    std::uint32_t uid;
    std::uint16_t major, minor;
    // The texts open is expected to show for uid, major and minor.
    std::string uidText, majorText, minorText;
};

class HeaderFields : public OpenTest, public ::testing::WithParamInterface<HeaderRow> {};

// Only the three numbers are set; every other header field keeps the fixture's default.
TEST_P(HeaderFields, showUidAndVersions) {
    Package package;
    package.uid = GetParam().uid;
    package.major = GetParam().major;
    package.minor = GetParam().minor;
    Opened opened = open(package.build().bytes);
    EXPECT_EQ(opened.header.uid, GetParam().uidText);
    EXPECT_EQ(opened.header.majorVersion, GetParam().majorText);
    EXPECT_EQ(opened.header.minorVersion, GetParam().minorText);
}

// The uid shows as eight upper-case hex digits padded with zeros (0x7B gives 0000007B), the major
// as plain decimal, and the minor as at least two decimal digits (3 gives 03, 65535 stays 65535).
INSTANTIATE_TEST_SUITE_P(
    Rows, HeaderFields,
    ::testing::Values(HeaderRow{"minor_version_3_shows_as_03", 0x0A1B2C3D, 1, 3, "0A1B2C3D", "1", "03"},
                      HeaderRow{"minor_version_10_shows_as_10", 0x0A1B2C3D, 12, 10, "0A1B2C3D", "12", "10"},
                      HeaderRow{"minor_version_0_shows_as_00", 0x0A1B2C3D, 0, 0, "0A1B2C3D", "0", "00"},
                      HeaderRow{"uid_is_upper_case_hexadecimal_padded_to_8", 0x7B, 65535, 65535, "0000007B", "65535", "65535"},
                      HeaderRow{"uid_with_every_digit_used", 0xFEDCBA98, 2, 99, "FEDCBA98", "2", "99"}),
    RowName());

// The UTF-16 name with e-acute comes back as the UTF-8 bytes C3 A9, and the uid 0A1B2C3D is the
// fixture's default, as it is never set here.
TEST_F(OpenTest, packageOfNoRecordsShowsItsHeaderAndNameAndListsNothing) {
    Package package;
    package.name = u"Snake \u00e9";
    Opened opened = open(package.build().bytes);
    EXPECT_EQ(opened.header.name, "Snake \xc3\xa9");
    EXPECT_EQ(opened.header.uid, "0A1B2C3D");
    EXPECT_TRUE(opened.list.empty());
    EXPECT_TRUE(opened.reports.empty());
}

TEST_F(OpenTest, packageNameIsTheFirstLanguages) {
    Package package;
    package.languages = 3;
    package.name = u"First";
    // Built is kept, not just its bytes, so the language table can be patched before opening.
    Built built = package.build();
    // The table holds 3 lengths then 3 offsets; give the later languages names of their own.
    const std::uint32_t table = built.bytes[64] | built.bytes[65] << 8;
    // Only bytes 64 and 65 are read as a little-endian offset, so the table must lie below 65536;
    // the writes set the second and third 32-bit lengths to 2 and 4.
    putU32(built.bytes, table + 4, 2);
    putU32(built.bytes, table + 8, 4);
    Opened opened = open(built.bytes);
    // With the other languages given names of their own, only the first one's name may show.
    EXPECT_EQ(opened.header.name, "First");
}

// ---- the walk

struct WalkRow {
    // Row label for RowName.
    std::string name;
    std::function<Bytes()> package;
    // Expected list, which is the records in reverse order.
    std::vector<std::string> list;  // top to bottom
    // Expected report lines in the order they were raised.
    std::vector<std::string> reports;
    // Expected copies, keyed by the copy's name and holding its content.
    Copies copies;
};

class RecordWalk : public OpenTest, public ::testing::WithParamInterface<WalkRow> {};

// No row may end with a stop value, not even the one whose long name cuts the walk short.
TEST_P(RecordWalk, listsReportsAndCopies) {
    Opened opened = open(GetParam().package());
    EXPECT_FALSE(opened.stop.has_value());
    EXPECT_EQ(opened.list, GetParam().list);
    EXPECT_EQ(opened.reports, GetParam().reports);
    EXPECT_EQ(opened.copies, GetParam().copies);
}

// One language unless a row needs more; the records go in the order given.
Bytes packageOf(std::vector<Record> records, std::uint16_t languages = 1) {
    Package package;
    package.languages = languages;
    package.records = std::move(records);
    return package.build().bytes;
}

// Starts from "!:\" and pads with n until ".x" brings the name to the byte count: for 256 the loop
// halts at 126 units (252 bytes), and ".x" makes 128 units, 256 bytes; 258 gives 129 units. An odd
// count rounds up, and bytes must be at least 4, because bytes - 4 is unsigned.
std::u16string nameOfLength(std::size_t bytes) {
    std::u16string name = u"!:\\";
    while (name.size() * 2 < bytes - 4) name += u'n';
    return name + u".x";
}

// Cuts each UTF-16 unit to one char, which keeps the text intact only for the ASCII names used
// here.
std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Kind 1 with one variant per content, in order, so the first content belongs to the first
// language.
Record multipleLanguages(std::u16string destination, std::vector<std::string> contents) {
    Record record = file(std::move(destination), "");
    record.kind = 1;
    record.variants.clear();
    for (auto& content : contents) record.variants.push_back({textBytes(content), std::nullopt});
    return record;
}

// An empty destination with a source path, so the listing must fall back on the source.
Record withoutDestination(std::u16string source, std::string content) {
    Record record = file(u"", std::move(content));
    record.source = std::move(source);
    return record;
}

// The middle destination ends in a backslash, so it is rejected while its neighbours are kept.
Bytes threeRecordsSecondRejected() {
    Record bad = file(u"!:\\system\\", "lost");
    return packageOf({file(u"!:\\a.txt", "first"), bad, file(u"!:\\c.txt", "third")});
}

// List order is last record first; a copy is keyed by the destination's bare name (the source's
// when the destination is empty), and a repeated name gains ~2 before its extension. Control code
// 13 at the start is rejected while 14 is accepted. A 258-byte destination reports and ends the
// walk, so the third record is never reached. A rejected name reports its text, its index and two
// hex numbers, and the walk goes on.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecordWalk,
    ::testing::Values(
        WalkRow{"records_are_listed_bottom_up_from_the_first",
                [] { return packageOf({file(u"!:\\system\\apps\\a.app", "A"), file(u"c:\\b.rsc", "BB")}); },
                {"c:\\b.rsc", "!:\\system\\apps\\a.app"}, {}, {{"a.app", "A"}, {"b.rsc", "BB"}}},
        WalkRow{"a_destination_of_exactly_256_bytes_is_listed",
                [] { return packageOf({file(nameOfLength(256), "full")}); },
                {narrow(nameOfLength(256))}, {}, {{narrow(nameOfLength(256)).substr(3), "full"}}},
        WalkRow{"a_destination_of_258_bytes_ends_the_walk",
                [] { return packageOf({file(u"!:\\a", "a"), file(nameOfLength(258), "long"), file(u"!:\\c", "c")}); },
                {"!:\\a"}, {"Error caption 00000228 0000032A"}, {{"a", "a"}}},
        WalkRow{"an_empty_destination_lists_the_sources_bare_name",
                [] { return packageOf({withoutDestination(u"C:\\build\\texts\\ReadMe.txt", "Hi")}); },
                {"ReadMe.txt"}, {}, {{"ReadMe.txt", "Hi"}}},
        WalkRow{"a_destination_ending_in_a_backslash_is_skipped_and_the_walk_goes_on",
                [] { return packageOf({file(u"!:\\system\\", "x"), file(u"!:\\b", "b")}); },
                {"!:\\b"}, {"Error filename \"!:\\system\\\" 0: 000000E0 000000F4"}, {{"b", "b"}}},
        WalkRow{"a_name_beginning_with_a_control_code_is_skipped",
                [] { return packageOf({file(u"\x0d:\\a", "x")}); },
                {}, {"Error filename \"\r:\\a\" 0: 000000B2 000000BA"}, {}},
        WalkRow{"a_name_beginning_with_code_14_is_listed",
                [] { return packageOf({file(u"\x0e" u"a", "x")}); },
                {"\x0e" "a"}, {}, {{"\x0e" "a", "x"}}},
        WalkRow{"two_records_of_one_bare_name_are_both_listed_each_with_a_copy_of_its_own",
                [] { return packageOf({file(u"!:\\one\\same.dat", "older"), file(u"!:\\two\\same.dat", "later")}); },
                {"!:\\two\\same.dat", "!:\\one\\same.dat"}, {}, {{"same.dat", "older"}, {"same~2.dat", "later"}}},
        WalkRow{"a_file_of_data_length_0_gets_an_empty_copy",
                [] {
                    // The stored bytes are set explicitly empty, so the record's data length is 0
                    // and the copy is still made, with nothing in it.
                    Record empty = file(u"!:\\empty.txt", "");
                    empty.variants[0].stored = Bytes{};
                    return packageOf({empty});
                },
                {"!:\\empty.txt"}, {}, {{"empty.txt", ""}}},
        WalkRow{"options_and_condition_records_are_stepped_over_and_counted",
                [] {
                    // Step-over records come before, between and after the files; only the two
                    // files show, in reverse order.
                    return packageOf({stepOver(6), file(u"!:\\a", "a"), stepOver(2, 2), stepOver(3, 36),
                                      file(u"!:\\b", "b"), stepOver(4, 12), stepOver(5), stepOver(77)});
                },
                {"!:\\b", "!:\\a"}, {}, {{"a", "a"}, {"b", "b"}}},
        WalkRow{"two_options_in_three_languages_take_72_bytes",
                [] { return packageOf({stepOver(2, 2), multipleLanguages(u"!:\\m.txt", {"en", "fr", "de"})}, 3); },
                {"!:\\m.txt"}, {}, {{"m.txt", "en"}}},
        WalkRow{"a_multiple_language_record_gives_the_first_languages_data",
                [] {
                    // Two languages, so the copy of first.txt must take the first variant, "one",
                    // and not "two".
                    return packageOf({multipleLanguages(u"!:\\first.txt", {"one", "two"}), file(u"!:\\after", "z")}, 2);
                },
                {"!:\\after", "!:\\first.txt"}, {}, {{"first.txt", "one"}, {"after", "z"}}},
        WalkRow{"three_records_with_the_second_rejected_list_the_first_and_third", threeRecordsSecondRejected,
                {"!:\\c.txt", "!:\\a.txt"}, {"Error filename \"!:\\system\\\" 1: 0000013C 00000150"},
                {{"a.txt", "first"}, {"c.txt", "third"}}},
        WalkRow{"the_status_shows_the_last_report",
                [] { return packageOf({file(u"!:\\x\\", "1"), file(u"!:\\y\\", "2")}); },
                {}, {"Error filename \"!:\\x\\\" 0: 000000E0 000000EA", "Error filename \"!:\\y\\\" 0: 000000FC 00000106"},
                {}}),
    RowName());

// The first open checks that a rejected record gets no entry either, leaving 2 entries for 2 list
// items.
TEST_F(OpenTest, entriesFollowTheListItems) {
    Opened opened = open(threeRecordsSecondRejected());
    ASSERT_EQ(opened.entries.size(), 2u);
    Package typed;
    typed.records = {file(u"!:\\r.exe", "r"), file(u"!:\\t.txt", "t")};
    // File type 3 is read back as Run and 1 as DisplayText, each with its details unchanged.
    typed.records[0].fileType = 3;
    typed.records[0].details = 0x0202;
    typed.records[1].fileType = 1;
    typed.records[1].details = 2;
    opened = open(typed.build().bytes);
    EXPECT_EQ(opened.list, (std::vector<std::string>{"!:\\t.txt", "!:\\r.exe"}));
    // Entries follow the list, so the second record's entry comes first.
    EXPECT_EQ(opened.entries, (std::vector<pakvue::TFileEntry>{{0, pakvue::FileType::DisplayText, 2}, {0, pakvue::FileType::Run, 0x0202}}));
}

TEST_F(OpenTest, walkReadsTheRecordsWhereTheHeaderPoints) {
    // Move the record area: a decoy kind-5 record at the old place, the real one at the end.
    Package package;
    package.records = {file(u"!:\\real", "r")};
    Built built = package.build();
    Bytes bytes = built.bytes;
    // The offset of the first record, where the 48 bytes to move begin.
    const std::uint32_t records = built.recordOffsets[0];
    Bytes moved(bytes.begin() + records, bytes.begin() + records + 48);
    // Byte 52 is pointed at the current file size before the insert, which is exactly where the
    // appended copy will start; reversing these two steps would point past it.
    putU32(bytes, 52, static_cast<std::uint32_t>(bytes.size()));
    bytes.insert(bytes.end(), moved.begin(), moved.end());
    // Overwriting the first word at the old place makes the decoy, so listing "!:\real" shows the
    // walk starts at the offset in byte 52.
    putU32(bytes, records, 5);
    EXPECT_EQ(open(bytes).list, std::vector<std::string>{"!:\\real"});
}

// ---- names through the code page

struct UnitRow {
    // Row label for RowName.
    std::string name;
    // ANSI code page set before the conversion.
    std::string codePage;
    // Four hex digits naming one UTF-16 unit.
    std::string code;
    // Expected result; "?" when the code page has no place for the character.
    std::string text;  // UTF-8
};

class HexCodeToCharRows : public OpenTest, public ::testing::WithParamInterface<UnitRow> {};

// The code page is set globally, so the result depends on this call having run first.
TEST_P(HexCodeToCharRows, givesTheUnitsCharacterInTheCodePage) {
    platform::setAnsiCodePage(GetParam().codePage);
    EXPECT_EQ(pakvue::HexCodeToChar(GetParam().code), GetParam().text);
}

// The Cyrillic letter and the numero sign survive CP1251 while the Chinese character turns into
// "?"; lower-case hex digits are read as well.
INSTANTIATE_TEST_SUITE_P(
    Rows, HexCodeToCharRows,
    ::testing::Values(UnitRow{"latin_letter_in_utf8", "UTF-8", "0041", "A"},
                      UnitRow{"cyrillic_letter_in_utf8", "UTF-8", "0416", "\xd0\x96"},
                      UnitRow{"numero_sign_in_cp1251", "CP1251", "2116", "\xe2\x84\x96"},
                      UnitRow{"chinese_in_cp1251_has_no_place", "CP1251", "4E2D", "?"},
                      UnitRow{"lower_case_digits_are_read_too", "UTF-8", "00e9", "\xc3\xa9"}),
    RowName());

// The name goes through the same code page for both the list and the copy key, so Zhe is kept in
// both while the Chinese character turns into "?".
TEST_F(OpenTest, namesInACodePageWithoutTheirCharactersShowTheDefaultCharacter) {
    platform::setAnsiCodePage("CP1251");
    Opened opened = open(packageOf({file(u"!:\\\u0416\u4e2d.txt", "x")}));
    EXPECT_EQ(opened.list, std::vector<std::string>{"!:\\\xd0\x96?.txt"});
    EXPECT_EQ(opened.copies.count("\xd0\x96?.txt"), 1u);
}

}  // namespace
