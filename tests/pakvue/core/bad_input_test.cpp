// Damaged packages: each gives one of the reader's "Error" status texts and never reads outside itself
// (the sanitizer build checks the latter).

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

// One damaged package: how to build it, the status text expected last, and how many files must
// still be listed and copied.
struct BadRow {
    std::string name;
    std::function<Bytes()> package;
    std::string lastReport;  // exact, or a prefix when it ends with "..."
    // Files listed before the damage stops the reader; the count of copies must match it too.
    std::size_t listed;
};

// Every patch helper starts from this same one-file package, so recordOffsets[0] points at its
// only file record.
Built oneFile() {
    Package package;
    package.records = {file(u"!:\\a.txt", "content of a")};
    return package.build();
}

// Overwrites one 32-bit field, counted from the record's start, and leaves every other byte as
// built.
Bytes patched(std::size_t recordField, std::uint32_t value) {
    Built built = oneFile();
    putU32(built.bytes, built.recordOffsets[0] + recordField, value);
    return built.bytes;
}

Bytes patchedTwice(std::size_t field, std::uint32_t value, std::size_t otherField, std::uint32_t otherValue) {
    Built built = oneFile();
    putU32(built.bytes, built.recordOffsets[0] + field, value);
    putU32(built.bytes, built.recordOffsets[0] + otherField, otherValue);
    return built.bytes;
}

// Patches at an absolute offset; the rows use 64 for where the name table starts and 52 for the
// record area.
Bytes patchedHeader(std::size_t at, std::uint32_t value) {
    Bytes bytes = oneFile().bytes;
    putU32(bytes, at, value);
    return bytes;
}

// Cuts the package short, so the reader finds nothing past that size.
Bytes truncatedTo(std::size_t size) {
    Bytes bytes = oneFile().bytes;
    bytes.resize(size);
    return bytes;
}

std::uint32_t u32At(const Bytes& bytes, std::size_t at) {
    // Little-endian read. The top byte is widened to 32 bits before its shift, because a uint8_t
    // promotes to int and a value of 0x80 or more shifted by 24 would overflow it.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Builds the given records, then overwrites the 16-bit count at byte 20, so the package claims
// count records while holding only those given.
Bytes withRecordCount(std::uint16_t count, std::vector<Record> records) {
    Package package;
    package.records = std::move(records);
    Bytes bytes = package.build().bytes;
    putU16(bytes, 20, count);
    return bytes;
}

// An options record followed by a file it hides when its count is damaged.
Bytes withOptionCount(std::uint16_t languages, std::uint32_t count) {
    Package package;
    package.languages = languages;
    package.records = {stepOver(2, 0), file(u"!:\\lost", "x")};
    Built built = package.build();
    // The count the rows make huge sits at offset 4 of the options record. With 65535 languages as
    // well, the expected report is wider than 32 bits, so the position must be computed without
    // wrapping.
    putU32(built.bytes, built.recordOffsets[0] + 4, count);
    return built.bytes;
}

Bytes emptyDestinationWithSourceAt(std::uint32_t offset) {
    Package package;
    package.records = {file(u"", "x")};
    Built built = package.build();
    // The destination is empty, so the row expects the reader to reach the source name, whose
    // offset is placed here.
    putU32(built.bytes, built.recordOffsets[0] + field::kSourceOffset, offset);
    return built.bytes;
}

// A record of kind 1 with no variants, in a package of zero languages, with a normal file behind
// it; one file is still expected in the list.
Bytes noLanguagesWithAMultipleLanguageRecord() {
    Package package;
    package.languages = 0;
    Record multiple = file(u"!:\\m", "");
    multiple.kind = 1;
    multiple.variants.clear();
    package.records = {multiple, file(u"!:\\after", "after")};
    return package.build().bytes;
}

// Deflates with a preset dictionary, so the zlib header announces one. The reader is given none,
// and inflating must fail with an Error naming the file.
Bytes withPresetDictionary() {
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    const Bytes dictionary = textBytes("dictionary words");
    deflateSetDictionary(&stream, dictionary.data(), static_cast<uInt>(dictionary.size()));
    // 256 bytes is ample for 22 bytes of input; total_out then trims the buffer to the stream's
    // real length.
    Bytes content = textBytes("dictionary words again"), out(256);
    stream.next_in = content.data();
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    Package package;
    Record record = file(u"!:\\dict", "");
    record.variants[0].stored = out;
    package.records = {record};
    return package.build().bytes;
}

class BadInput : public OpenTest, public ::testing::WithParamInterface<BadRow> {};

// The format must still be recognised and every report must begin with Error. The last status is
// matched whole, or by its prefix when the row ends in "...".
TEST_P(BadInput, givesAnErrorReportAndNoCrash) {
    Opened opened = open(GetParam().package());
    EXPECT_FALSE(opened.wrongFormat);
    ASSERT_FALSE(opened.reports.empty());
    for (const auto& report : opened.reports) EXPECT_TRUE(report.starts_with("Error")) << report;
    const std::string& expected = GetParam().lastReport;
    // A trailing "..." leaves the rest of the text open, such as the computed end of a range.
    if (expected.ends_with("..."))
        EXPECT_TRUE(opened.status().starts_with(expected.substr(0, expected.size() - 3))) << opened.status();
    else
        EXPECT_EQ(opened.status(), expected);
    EXPECT_EQ(opened.list.size(), GetParam().listed);
    EXPECT_EQ(opened.copies.size(), GetParam().listed);
}

// Ranges in reports are a start and an end in hex. The destination !:\a.txt is eight characters,
// 16 bytes, so offset 0x00100000 reports the end 0x00100010. Offset 0xFFFFFFF0 with length 0x20
// ends at 0x100000010, which is shown cut to 32 bits as 0x00000010.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadInput,
    ::testing::Values(
        BadRow{"a_package_of_66_bytes_ends_inside_the_header", [] { return truncatedTo(66); }, "Error record 0: 00000066", 0},
        BadRow{"the_name_table_lies_past_the_end", [] { return patchedHeader(64, 0xFFFFFFF0); }, "Error name FFFFFFF0 FFFFFFF4", 1},
        BadRow{"the_package_name_lies_past_the_end",
               [] {
                   Bytes bytes = oneFile().bytes;
                   // Puts the name's start two bytes before the package's end, so its text runs
                   // past that end.
                   putU32(bytes, u32At(bytes, 64) + 4, static_cast<std::uint32_t>(bytes.size()) - 2);
                   return bytes;
               },
               "Error name ...", 1},
        BadRow{"the_package_names_range_overflows_32_bits",
               [] {
                   Bytes bytes = oneFile().bytes;
                   // The field at the table's start is set to 0xFFFFFFF0 and the start to 0x20.
                   // Their sum wraps in 32 bits to 0x10, which is the end the report shows.
                   putU32(bytes, u32At(bytes, 64), 0xFFFFFFF0);
                   putU32(bytes, u32At(bytes, 64) + 4, 0x20);
                   return bytes;
               },
               "Error name 00000020 00000010", 1},
        BadRow{"the_record_area_lies_past_the_end", [] { return patchedHeader(52, 0x7FFFFFFF); }, "Error record 0: 7FFFFFFF", 0},
        BadRow{"a_record_cut_off_in_its_fields",
               [] { return truncatedTo(oneFile().recordOffsets[0] + 30); }, "Error record 0: 00000066", 0},
        BadRow{"a_record_count_of_65535_with_no_data_ends_at_the_first_missing_record",
               [] { return withRecordCount(65535, {file(u"!:\\one", "1"), stepOver(5)}); }, "Error record 1: ...", 1},
        BadRow{"a_destination_past_the_end", [] { return patched(field::kDestinationOffset, 0x00100000); },
               "Error caption 00100000 00100010", 0},
        BadRow{"a_destination_range_overflowing_32_bits_shows_the_end_computed_in_32_bits",
               [] { return patchedTwice(field::kDestinationOffset, 0xFFFFFFF0, field::kDestinationLength, 0x20); },
               "Error caption FFFFFFF0 00000010", 0},
        BadRow{"a_data_range_overflowing_32_bits_after_one_file_shows_the_end_computed_in_32_bits",
               [] {
                   // The first file reads cleanly and is listed. The second file's data range,
                   // 0x20 plus 0xFFFFFFF0, wraps to 0x10 in 32 bits.
                   Built built = Package{.records = {file(u"!:\\first", "1"), file(u"!:\\a.txt", "a")}}.build();
                   putU32(built.bytes, built.recordOffsets[1] + field::kDataOffset, 0x20);
                   putU32(built.bytes, built.recordOffsets[1] + field::kDataLength, 0xFFFFFFF0);
                   return built.bytes;
               },
               "Error segment 1: 00000020 00000010", 1},
        BadRow{"data_past_the_end", [] { return patched(field::kDataLength, 0x7FFFFFFF); }, "Error segment 0: ...", 0},
        BadRow{"a_source_name_past_the_end_when_the_destination_is_empty",
               [] { return emptyDestinationWithSourceAt(0xFFFFFFF0); }, "Error source 0: FFFFFFF0 ...", 0},
        BadRow{"a_huge_option_count_steps_past_the_end", [] { return withOptionCount(1, 0xFFFFFFFF); },
               "Error record 0: 800000076", 0},
        BadRow{"a_huge_option_count_in_65535_languages_steps_past_the_end_without_overflow",
               [] { return withOptionCount(65535, 0xFFFFFFFF); }, "Error record 0: 7FFF7FFFA0082", 0},
        BadRow{"a_huge_expression_size_steps_past_the_end",
               [] {
                   Package package;
                   package.records = {stepOver(3, 0), file(u"!:\\lost", "x")};
                   Built built = package.build();
                   // The size at offset 4 of the step-over record is made huge, so stepping over
                   // it lands past the end before the file behind it is reached.
                   putU32(built.bytes, built.recordOffsets[0] + 4, 0xFFFFFFF0);
                   return built.bytes;
               },
               "Error record 0: 10000005E", 0},
        BadRow{"a_multiple_language_record_in_a_package_of_no_languages", noLanguagesWithAMultipleLanguageRecord,
               "Error languages 0: 00000064", 1},
        BadRow{"data_needing_a_preset_dictionary", withPresetDictionary, "Error inflating \"!:\\dict\"", 1},
        BadRow{"an_empty_zlib_stream_of_two_bytes",
               [] {
                   Package package;
                   Record record = file(u"!:\\two", "");
                   // Only the two-byte zlib header with no deflate data after it, which must be
                   // reported as ending early.
                   record.variants[0].stored = Bytes{0x78, 0x9C};
                   package.records = {record};
                   return package.build().bytes;
               },
               "Error inflating \"!:\\two\": data ends early", 1}),
    RowName());

// ---- a stream whose length differs from the record's own inflated length loses nothing it holds,
// and never gives more than that length

struct SizeRow {
    std::string name;
    std::uint32_t inflatedLength;  // what the record claims
    std::size_t contentSize;
    std::size_t kept;      // the copy holds the content's first `kept` bytes
    std::string report;    // after "Error inflating "!:\big"", or nothing when the lengths agree
};

class InflatedSize : public OpenTest, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(InflatedSize, keepsWhatTheStreamHoldsUpToTheRecordsLength) {
    // Mostly NUL with a letter every 4093 bytes. The record's inflated length is then patched to
    // the claimed value, while the stream keeps the real content.
    std::string content(GetParam().contentSize, '\0');
    for (std::size_t i = 0; i < content.size(); i += 4093) content[i] = static_cast<char>('a' + i % 26);
    Built built = Package{.records = {file(u"!:\\big", content)}}.build();
    putU32(built.bytes, built.recordOffsets[0] + field::kInflatedLength, GetParam().inflatedLength);
    Opened opened = open(built.bytes);
    const std::vector<std::string> reports =
        GetParam().report.empty() ? std::vector<std::string>{}
                                  : std::vector<std::string>{"Error inflating \"!:\\big\"" + GetParam().report};
    EXPECT_EQ(opened.reports, reports);
    // The copy holds the smaller of the claimed and actual lengths. For example, 17 bytes claimed
    // as 18 keep all 17 with the shorter report, and claimed as 16 they keep 16 with the longer
    // one.
    EXPECT_TRUE(opened.copies.at("big") == content.substr(0, GetParam().kept)) << opened.copies.at("big").size();
    EXPECT_EQ(opened.list, std::vector<std::string>{"!:\\big"});
}

const std::string kShorter = ": shorter than its record says";
const std::string kLonger = ": longer than its record says, cut to that length";

// Lengths that agree give no report at all. 0xFFFFFFFF claimed for 1000 bytes keeps the 1000, and
// 0 claimed keeps nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, InflatedSize,
    ::testing::Values(SizeRow{"claimed_exactly", 1 << 20, 1 << 20, 1 << 20, ""},
                      SizeRow{"seventeen_bytes_claimed_as_eighteen_are_all_kept", 18, 17, 17, kShorter},
                      SizeRow{"seventeen_bytes_claimed_as_sixteen_keep_sixteen", 16, 17, 16, kLonger},
                      SizeRow{"claimed_one_byte_more", (1 << 20) + 1, 1 << 20, 1 << 20, kShorter},
                      SizeRow{"claimed_one_byte_less", (1 << 20) - 1, 1 << 20, (1 << 20) - 1, kLonger},
                      SizeRow{"claimed_far_beyond_what_the_stream_can_give", 0xFFFFFFFF, 1000, 1000, kShorter},
                      SizeRow{"claimed_as_nothing", 0, 1 << 20, 0, kLonger},
                      SizeRow{"sixteen_megabytes_claimed_as_one_kilobyte", 1024, 16 << 20, 1024, kLonger}),
    RowName());

}  // namespace
