// Every option code a file line may carry lands as the file type and details word of its record.
// The lines are written as the inspector's compile writes them: the source is the full path of a
// temporary copy (program folder, "\TEMP\", bare name), the destination the item text or nothing.

#include "makesis_folder.h"
#include "package_checker.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

#include <string>

using test_support::RowName;

namespace {

// One line's test case: the destination and the codes to write, then the file type, details word,
// stored destination and MIME text the record must hold.
struct OptionRow {
    std::string name;
    std::string destination;  // as written in the line
    std::string codes;        // everything after the destination's closing quote
    std::uint32_t fileType;
    std::uint32_t details;
    std::string storedDestination;
    std::string mime;
    friend void PrintTo(const OptionRow& row, std::ostream* out) { *out << row.name; }
};

class FileOptionCodes : public ::testing::TestWithParam<OptionRow> {};

TEST_P(FileOptionCodes, becomeTheRecordsFileTypeAndDetails) {
    const OptionRow& row = GetParam();
    MakesisFolder folder;
    folder.write("bin/TEMP/item.bin", "item data");
    // The source is a full path joined to a backslash tail. The compile must succeed with such a
    // mixed path, and the record must keep it exactly.
    std::string source = (folder.work() / "bin").string() + "\\TEMP\\item.bin";
    // The minor version written as "05" must come back as 5.
    folder.write("bin/pakvue.pkg", "&EN\r\n#{\"Options\"},(0x10203040),1,05,0\r\n\"" + source + "\"-\"" + row.destination +
                                       "\"" + row.codes + "\r\n");
    // Runs inside bin, so the description, its package and the TEMP copy all sit below that
    // folder.
    MakesisRun run = folder.run({"pakvue.pkg"}, "bin");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    checker::Package package = checker::inspect(folder.read("bin/pakvue.SIS"));
    ASSERT_TRUE(package.problems.empty()) << checker::dump(package, true);
    EXPECT_EQ(package.minor, 5);
    ASSERT_EQ(package.entries.size(), 1u);
    const auto& file = std::get<checker::FileEntry>(package.entries[0]);
    EXPECT_EQ(file.fileType, row.fileType);
    EXPECT_EQ(file.details, row.details);
    EXPECT_EQ(std::string(file.destination.begin(), file.destination.end()), row.storedDestination);
    EXPECT_EQ(file.mime, row.mime);
    // File type 4 records carry no source and zero lengths. Every other type keeps the source text
    // as written.
    if (row.fileType == 4) {
        EXPECT_TRUE(file.source.empty());
        EXPECT_EQ(file.originalLengths[0], 0u);
    } else {
        EXPECT_EQ(std::string(file.source.begin(), file.source.end()), source);
    }
}

// The destination most rows use, with an explicit drive, so it must come back unchanged.
const std::string path = "c:\\system\\apps\\x\\item.bin";

// Details hold the run mode in the low bits (RI 0, RR 1, RB 2) plus 0x100 for RE, RS or OC and
// 0x200 for RW or OW. So FR,RR,RW gives type 3 with 0x201, and FR,RB,RW gives 0x202. An empty FF
// destination becomes "c:\" and a driveless one gets "c:" in front, while an FT text without a
// destination stays empty. Long forms, small letters and blanks around the commas must give the
// same values as the short codes.
INSTANTIATE_TEST_SUITE_P(
    Rows, FileOptionCodes,
    ::testing::Values(
        OptionRow{"no_code_is_a_plain_file", path, "", 0, 0, path, ""},
        OptionRow{"FF_is_a_plain_file", path, ",FF", 0, 0, path, ""},
        OptionRow{"FF_without_destination_goes_to_the_root_of_c", "", ",FF", 0, 0, "c:\\", ""},
        OptionRow{"destination_without_drive_gets_c", "system\\item.bin", ",FF", 0, 0, "c:\\system\\item.bin", ""},
        OptionRow{"FT_TC_without_destination_is_only_shown", "", ",FT,TC", 1, 0, "", ""},
        OptionRow{"FT_TS_without_destination_is_only_shown", "", ",FT,TS", 1, 1, "", ""},
        OptionRow{"FT_TA_without_destination_is_only_shown", "", ",FT,TA", 1, 2, "", ""},
        OptionRow{"FT_TE_without_destination_is_only_shown", "", ",FT,TE", 1, 3, "", ""},
        OptionRow{"FT_with_a_destination_keeps_it", path, ",FT,TA", 1, 2, path, ""},
        OptionRow{"FT_alone_is_a_text_with_continue", path, ",FT", 1, 0, path, ""},
        OptionRow{"FR_alone_runs_at_installation", path, ",FR", 3, 0, path, ""},
        OptionRow{"FR_RI_runs_at_installation", path, ",FR,RI", 3, 0, path, ""},
        OptionRow{"FR_RI_RE_closes_when_installation_ends", path, ",FR,RI,RE", 3, 0x100, path, ""},
        OptionRow{"FR_RI_RS_is_the_same_as_RE", path, ",FR,RI,RS", 3, 0x100, path, ""},
        OptionRow{"FR_RI_RW_waits_for_the_end", path, ",FR,RI,RW", 3, 0x200, path, ""},
        OptionRow{"FR_RR_RW_runs_at_removal_and_waits", path, ",FR,RR,RW", 3, 0x201, path, ""},
        OptionRow{"FR_RB_RW_runs_at_both_and_waits", path, ",FR,RB,RW", 3, 0x202, path, ""},
        OptionRow{"FR_RE_without_a_mode_runs_at_installation", path, ",FR,RE", 3, 0x100, path, ""},
        OptionRow{"FR_RW_without_a_mode_runs_at_installation", path, ",FR,RW", 3, 0x200, path, ""},
        OptionRow{"FN_is_a_file_created_later_with_no_data", path, ",FN", 4, 0, path, ""},
        OptionRow{"FM_alone_is_opened_with_no_mime_text", path, ",FM", 5, 0, path, ""},
        OptionRow{"FM_OC_closes_when_installation_ends", path, ",FM,OC", 5, 0x100, path, ""},
        OptionRow{"FM_OW_waits_for_the_end", path, ",FM,OW", 5, 0x200, path, ""},
        OptionRow{"FM_with_mime_text", path, ",FM,\"text/html\"", 5, 0, path, "text/html"},
        OptionRow{"FM_with_mime_text_and_RW", path, ",FM,\"text/html\",RW", 5, 0x200, path, "text/html"},
        OptionRow{"FM_with_mime_text_and_RS", path, ",FM,\"text/html\",RS", 5, 0x100, path, "text/html"},
        OptionRow{"long_forms_of_a_text", "", ",FILETEXT,TEXTABORT", 1, 2, "", ""},
        OptionRow{"long_forms_of_a_run", path, ",FILERUN,RUNBOTH,RUNWAITEND", 3, 0x202, path, ""},
        OptionRow{"long_forms_of_an_opened_file", path, ",FILEMIME,\"a/b\",RUNSENDEND", 5, 0x100, path, "a/b"},
        OptionRow{"long_form_of_a_null_file", path, ",FILENULL", 4, 0, path, ""},
        OptionRow{"codes_in_small_letters", "", ",ft,ta", 1, 2, "", ""},
        OptionRow{"blanks_around_the_codes", path, " , FR , RR , RW", 3, 0x201, path, ""}),
    RowName());

}  // namespace
