// Every option code the description writes, compiled by our makesis and read back by the reader.

#include "pakvue/core/package_reader.h"
#include "pakvue/core/pkg_description.h"
#include "support/core/sis_fixture.h"
#include "platform/core/codepage.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"
#include "support/core/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pakvue::FileType;
using pakvue::PkgListItem;
using pakvue::TFileEntry;

// Path to the makesis build, passed in at compile time.
const fs::path kMakesis = MAKESIS_EXECUTABLE;

// A program folder of its own with our makesis in it, as the compile command finds it.
class WithMakesis : public ::testing::Test {
protected:
    // The current directory is saved before it changes so TearDown can restore it, since makesis
    // runs in the program folder and writes there.
    void SetUp() override {
        folder_ = temporary_.root();
        temporary_.makeWindowsFolder();
        fs::create_directories(folder_ / "TEMP");
        fs::copy_file(kMakesis, folder_ / "makesis");
        platform::setAnsiCodePage("UTF-8");
        platform::setProgramFolder(folder_);
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    // Later tests rely on the current directory being restored.
    void TearDown() override { fs::current_path(previous_); }

    // Writes raw bytes into TEMP, where the description's source lines point.
    void writeCopy(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(folder_ / "TEMP" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Compiles the items as the compile command does; the error lines when makesis built nothing.
    std::vector<std::string> compile(const std::vector<PkgListItem>& items, pakvue::PackageContents& read) const {
        // readComponentUid reads the UIDs of component lines from the real copies in TEMP.
        auto lines = pakvue::buildPkgDescription({"Options", "0A1B2C3E", "1", "0", "", ""}, items, folder_.string(),
                                                 pakvue::readComponentUid);
        EXPECT_TRUE(lines.ok());
        const std::string bytes = pakvue::pkgDescriptionBytes(*lines);
        std::ofstream(folder_ / pakvue::kPkgFileName, std::ios::binary) << bytes;
        std::vector<std::string> out, err;
        EXPECT_FALSE(platform::RunAndCapture(pakvue::kMakesisCommandLine, out, err));
        // The package is looked up ignoring case; if there is none, makesis's error lines are the
        // result.
        const auto built = platform::findIgnoringCase(folder_ / pakvue::kSisFileName);
        if (!built) return err;
        auto package = platform::readWholeFile(*built);
        auto contents = pakvue::readPackage(*package);
        EXPECT_TRUE(contents.has_value());
        // read is filled only when the reader accepts the package; an empty vector means success.
        if (contents) read = *contents;
        return {};
    }

    test_support::TemporaryFolder temporary_;
    fs::path folder_;
    fs::path previous_;
};

struct Landing {
    const char* name;
    // Becomes the list text and the destination of the line.
    std::string text;
    FileType fileType;
    // Details as written into the description.
    std::uint32_t details;
    // The entry the reader is expected to give for the compiled line.
    TFileEntry readBack;
};

// Text rows are bare names, so they go in with no destination, while the others carry a "!:\d\"
// path.
const std::vector<Landing> kLandings = {
    {"ff_is_a_standard_file", "!:\\d\\ff.dat", FileType::File, 0, {0, FileType::File, 0}},
    {"ft_tc_is_a_text_with_continue", "tc.txt", FileType::DisplayText, 0, {0, FileType::DisplayText, 0}},
    {"ft_ts_is_a_text_that_skips", "ts.txt", FileType::DisplayText, 1, {0, FileType::DisplayText, 1}},
    {"ft_ta_is_a_text_that_aborts", "ta.txt", FileType::DisplayText, 2, {0, FileType::DisplayText, 2}},
    {"ft_te_is_a_text_that_undoes", "te.txt", FileType::DisplayText, 3, {0, FileType::DisplayText, 3}},
    {"fr_ri_runs_at_installation", "!:\\d\\ri.exe", FileType::Run, 0, {0, FileType::Run, 0}},
    {"fr_ri_re_closes_it_at_the_end", "!:\\d\\re.exe", FileType::Run, 0x100, {0, FileType::Run, 0x100}},
    {"fr_ri_rw_waits_for_it", "!:\\d\\rw.exe", FileType::Run, 0x200, {0, FileType::Run, 0x200}},
    {"fr_rr_rw_runs_at_removal", "!:\\d\\rr.exe", FileType::Run, 0x201, {0, FileType::Run, 0x201}},
    {"fr_rb_rw_runs_at_both", "!:\\d\\rb.exe", FileType::Run, 0x202, {0, FileType::Run, 0x202}},
    {"fn_is_a_file_created_later", "!:\\d\\fn.dat", FileType::Null, 0, {0, FileType::Null, 0}},
    // The package keeps the opened file's close and wait choices as the run flags.
    {"fm_oc_is_an_opened_file_closed_at_the_end_in_flag_0x100", "!:\\d\\oc.doc", FileType::Mime, 0,
     {0, FileType::Mime, 0x100}},
    {"fm_ow_is_an_opened_file_waited_for_in_flag_0x200", "!:\\d\\ow.doc", FileType::Mime, 1,
     {0, FileType::Mime, 0x200}},
    // A component line carries the embedded package's UID, which the package keeps as its details.
    {"a_component_line_embeds_the_package", "sub.sis", FileType::Component, 0,
     {0, FileType::Component, 0x0A1B2C3D}},
};

// Each copy other than the component holds its row name as content; the component is a default
// fixture package, whose uid 0x0A1B2C3D is what the last row expects.
TEST_F(WithMakesis, EveryOptionCodeIsReadBackAsTheEntryItStandsFor) {
    sis_fixture::Package embedded;
    writeCopy("sub.sis", embedded.build().bytes);
    std::vector<PkgListItem> items;
    for (const Landing& row : kLandings) {
        if (row.fileType != FileType::Component) writeCopy(platform::bareName(row.text), sis_fixture::textBytes(row.name));
        items.push_back({row.text, TFileEntry{0, row.fileType, row.details}, platform::bareName(row.text)});
    }
    pakvue::PackageContents read;
    ASSERT_EQ(compile(items, read), std::vector<std::string>{});

    std::map<std::string, TFileEntry> entries;
    for (const pakvue::PackageFile& file : read.files) entries[file.listText] = file.entry;
    // Matching the count rules out dropped entries and entries that clash on list text.
    ASSERT_EQ(entries.size(), kLandings.size());
    for (const Landing& row : kLandings) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(entries.count(row.text), 1u);
        EXPECT_EQ(entries[row.text], row.readBack);
    }
}

// Details 0x101 ask for RR with RE but no RW, and makesis rejects this with a single error line.
TEST_F(WithMakesis, ARunFileAtRemovalWithoutWaitingIsRefusedByMakesis) {
    writeCopy("rr.exe", sis_fixture::textBytes("x"));
    pakvue::PackageContents read;
    const std::vector<std::string> errors = compile({{"!:\\d\\rr.exe", TFileEntry{0, FileType::Run, 0x101}, "rr.exe"}}, read);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RR needs RW"), std::string::npos) << errors[0];
}

}  // namespace
