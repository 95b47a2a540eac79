// Crafted packages and a second open against the workflows the window runs (open, compile, extract):
// one row per attack. Each row also checks that nothing outside the temporary folder and the chosen
// folder changed, as a listing of everything else before and after the attack.

#include "open_fixture.h"
#include "support/core/sis_fixture.h"

#include "pakvue/core/compile_project.h"
#include "pakvue/core/extract_to_folder.h"
#include "pakvue/core/open_mark.h"
#include "pakvue/core/open_package.h"
#include "platform/core/folder_mark.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace sis_fixture;
using open_fixture::contentOf;
using open_fixture::OpenTest;
using open_fixture::RowName;
using Files = std::map<std::string, std::string>;

// What the user gets from an attack: the texts of boxes and status, the copies, what was extracted.
struct Seen {
    // Texts in the order they were pushed: open failures, the wrong-format text, the last status,
    // then what extract or compile adds, so a row also pins down their order.
    std::vector<std::string> messages;
    // Every regular file below the temporary folder, keyed by its path relative to that folder;
    // each openAndSee call replaces it, so a row with two opens sees only the second open's
    // copies.
    Files copies;
    Files extracted;
    // The defaulted comparison checks all three parts, so a row fails if it gains an unexpected
    // message as well as if it loses one.
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Found by argument lookup when a row fails; copies are printed by size only, which keeps the
// output short when a copy is large, such as the inflated record.
void PrintTo(const Seen& seen, std::ostream* out) {
    for (const auto& text : seen.messages) *out << "\n  message: " << text;
    for (const auto& [name, bytes] : seen.copies) *out << "\n  copy " << name << ": " << bytes.size() << " bytes";
    for (const auto& [name, bytes] : seen.extracted) *out << "\n  extracted " << name << ": " << bytes;
}

// The error_code overloads end the walk instead of throwing, so a missing folder gives an empty
// map. is_regular_file follows links, so the is_symlink test is what keeps a link into the outside
// folder from being read as a copy.
Files filesBelow(const fs::path& folder) {
    Files files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && !it->is_symlink())
            files[it->path().lexically_relative(folder).string()] = contentOf(it->path());
    return files;
}

// Lays out the program folder as TEMP for copies, "chosen" for extract and compile output, and
// "outside" for files no attack may reach, and turns the window's workflows into a Seen.
class Attack : public OpenTest {
public:
    using OpenTest::root;
    using OpenTest::temporary;
    fs::path outside() const { return root() / "outside"; }
    fs::path chosen() const { return root() / "chosen"; }

    // Everything below the program folder except TEMP and chosen; this includes "outside" and the
    // package files the attack writes.
    std::vector<std::string> untouchable() const { return open_fixture::listingBesides(root(), {"TEMP", "chosen"}); }

    fs::path writePackage(const Package& package, const std::string& name = "package.sis") const {
        return writeBytes(package.build().bytes, name);
    }

    // The unnamed stream is closed at the end of the statement, so the file is complete before its
    // path is returned and opened.
    fs::path writeBytes(const Bytes& bytes, const std::string& name = "package.sis") const {
        std::ofstream(root() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return root() / name;
    }

    // A path as the row states it: relative to the program folder when inside it.
    std::string shown(const std::string& path) const {
        // For example root/package.pipe becomes "package.pipe", while "/dev/zero" lies outside the
        // folder and is kept whole.
        const std::string prefix = root().string() + "/";
        return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
    }

    // The window's open: its boxes and the last status text.
    pakvue::OpenedPackage openAndSee(const fs::path& package, Seen& seen,
                                     const pakvue::FreeSpace& freeSpace = pakvue::freeSpaceOf) const {
        // Rows that test a short disk pass their own free-space function here; all others use the
        // real one.
        pakvue::OpenedPackage opened = pakvue::openPackage(root(), package, freeSpace);
        // Each failure present adds "path: reason", in this fixed order.
        for (const auto& failure : {opened.folderFailure, opened.readFailure, opened.stop})
            if (failure) seen.messages.push_back(shown(failure->path) + ": " + failure->reason);
        if (opened.wrongFormat) seen.messages.push_back(pakvue::kWrongFormatMessage);
        // Only the last report is kept, as the status line shows only the last one.
        if (!opened.reports.empty()) seen.messages.push_back(opened.reports.back());
        seen.copies = filesBelow(temporary());
        return opened;
    }

    // Builds the extract items from the opened files in reverse, the list's top-to-bottom order,
    // so skipped messages name later records first.
    void extractAndSee(const pakvue::OpenedPackage& opened, Seen& seen) const {
        std::vector<pakvue::ExtractItem> items;
        for (auto file = opened.files.rbegin(); file != opened.files.rend(); ++file)
            items.push_back({file->text, file->copyName});
        const auto outcomes = pakvue::extractToFolder(items, temporary(), chosen());
        // An empty message means nothing was skipped, and then nothing is added.
        if (auto skipped = pakvue::skippedFilesMessage(items, outcomes); !skipped.empty()) seen.messages.push_back(skipped);
        seen.extracted = filesBelow(chosen());
    }

    Seen openAndCompile(const Package& package) const;
    Seen openAndExtract(const Package& package) const;

    // Goes through a PackageList as the window does, so showOpened reverses the files before
    // compileProject sees them; the last two header texts stay empty.
    void compileAndSee(const pakvue::OpenedPackage& opened, Seen& seen) const {
        pakvue::PackageList list;
        list.showOpened(opened.files);
        const pakvue::PkgHeaderTexts header{opened.header.name, opened.header.uid, opened.header.majorVersion,
                                            opened.header.minorVersion, "", ""};
        const auto outcome = pakvue::compileProject(root(), header, list.items(), chosen() / "built.sis");
        if (outcome.refusal) seen.messages.push_back(*outcome.refusal);
        // A refusal must come before the description file is written; a description file left in
        // the program folder shows up as an extra message.
        if (fs::exists(root() / pakvue::kPkgFileName)) seen.messages.push_back("a description was written");
    }
};

// Writes the package as package.sis in the program folder, opens it, then compiles what was opened
// into chosen.
inline Seen Attack::openAndCompile(const Package& package) const {
    Seen seen;
    compileAndSee(openAndSee(writePackage(package), seen), seen);
    return seen;
}

inline Seen Attack::openAndExtract(const Package& package) const {
    Seen seen;
    extractAndSee(openAndSee(writePackage(package), seen), seen);
    return seen;
}

// One attack: its name, what it does through the fixture, what the user must see, and whether it
// needs folder marks kept in extended attributes.
struct AttackRow {
    std::string name;
    std::function<Seen(Attack&)> attack;
    Seen expected;
    bool needsFolderMarks = false;
};

class HostilePackageTest : public Attack, public ::testing::WithParamInterface<AttackRow> {};

TEST_P(HostilePackageTest, neitherLeaksNorCorruptsNorFreezes) {
    // Asked of the program folder, the parent of TEMP, since TEMP may not exist yet when the row
    // starts.
    if (GetParam().needsFolderMarks && !pakvue::keepsMarks(temporary().parent_path()))
        GTEST_SKIP() << "this file system keeps no extended attributes";
    // The victims are made before the first listing, so any change to them or any new file beside
    // them differs between the two listings.
    fs::create_directories(outside() / "deeper");
    fs::create_directories(chosen());
    std::ofstream(outside() / "victim.txt") << "keep me";
    std::ofstream(outside() / "deeper" / "secret") << "keep me too";
    // Taken before the attack, which is what lets files named "package…" and "second…" in the
    // later listing be treated as the attack's own.
    const auto before = untouchable();

    const Seen seen = GetParam().attack(*this);

    EXPECT_EQ(seen, GetParam().expected);
    const auto after = untouchable();
    // The package files the attack wrote are its own; the rest must stand as it stood.
    std::vector<std::string> unchanged;
    for (const auto& line : after)
        if (!line.starts_with("package") && !line.starts_with("second")) unchanged.push_back(line);
    EXPECT_EQ(unchanged, before);
}

// A package of the given records with the given name; the default name is plain.
Package packageOf(std::vector<Record> records, std::u16string name = u"Fixture") {
    Package package;
    package.records = std::move(records);
    package.name = std::move(name);
    return package;
}

// `count` records of one bare name in folders of their own, each holding its own number.
std::vector<Record> oneNameRepeated(int count) {
    std::vector<Record> records;
    for (int i = 0; i < count; ++i) {
        const std::string name = "!:\\" + std::to_string(i) + "\\same.txt";
        records.push_back(file(std::u16string(name.begin(), name.end()), std::to_string(i)));
    }
    return records;
}

// Every copy of oneNameRepeated(count) under the name the naming gives it: "same.txt", "same~2.txt"...
bool eachCopyHoldsItsOwnBytes(const Files& copies, int count) {
    // The first copy keeps the bare name and record i gets "same~(i+1).txt", e.g. record 1 gives
    // "same~2.txt" holding "1". The size is checked first; a name still missing makes at() throw,
    // which fails the test.
    bool whole = copies.size() == static_cast<std::size_t>(count) && copies.at("same.txt") == "0";
    for (int i = 1; whole && i < count; ++i) whole = copies.at("same~" + std::to_string(i + 1) + ".txt") == std::to_string(i);
    return whole;
}

// An install path holding double quotes, a CR LF and a second quoted path, so that if written
// unquoted into a description it would add lines of its own.
const std::string kInjectedDestination = "!:\\q.txt\",FF\r\n\"/home/user/.ssh/id_rsa\"-\"!:\\x";

INSTANTIATE_TEST_SUITE_P(
    Rows, HostilePackageTest,
    ::testing::Values(
        AttackRow{"an_install_path_adding_description_lines_is_refused_before_makesis",
                  [](Attack& a) {
                      // Widened byte by byte, which keeps each character because the string is
                      // plain ASCII.
                      const std::u16string destination(kInjectedDestination.begin(), kInjectedDestination.end());
                      // The open still succeeds and makes the copy "x", the text after the last
                      // backslash; only compile must refuse.
                      return a.openAndCompile(packageOf({file(destination, "q")}));
                  },
                  Seen{{"The package cannot be compiled: the item \"!:\\q.txt\",FF<CR><LF>\"/home/user/.ssh/id_rsa\"-\"!:\\x\" "
                        "holds a double quote, which a package description cannot carry."},
                       {{"x", "q"}},
                       {}}},
        AttackRow{"a_package_name_holding_a_line_feed_is_refused_before_makesis",
                  [](Attack& a) { return a.openAndCompile(packageOf({file(u"!:\\a.txt", "a")}, u"Name\n!:\\p")); },
                  Seen{{"The package cannot be compiled: the field \"Name\" holds a line feed (LF), which a package "
                        "description cannot carry."},
                       {{"a.txt", "a"}},
                       {}}},
        AttackRow{"files_sharing_a_bare_name_keep_their_own_bytes_in_view_and_extract",
                  [](Attack& a) {
                      // Three bare names equal when case is ignored: the copies are numbered in
                      // record order and keep their own case, while extract puts each one in its
                      // own folder.
                      return a.openAndExtract(packageOf({file(u"!:\\x\\a.txt", "first"), file(u"!:\\y\\a.txt", "second"),
                                                         file(u"!:\\z\\A.TXT", "third")}));
                  },
                  Seen{{},
                       {{"a.txt", "first"}, {"a~2.txt", "second"}, {"A~3.TXT", "third"}},
                       {{"x/a.txt", "first"}, {"y/a.txt", "second"}, {"z/A.TXT", "third"}}}},
        AttackRow{"a_second_open_is_noticed_by_the_first_ones_copies",
                  [](Attack& a) {
                      // Both opens use the same TEMP; the second replaces the first's copies, so
                      // the first open's mark no longer matches and filledByOpen reports false.
                      Seen seen;
                      const auto first = a.openAndSee(a.writePackage(packageOf({file(u"!:\\a.txt", "mine")})), seen);
                      a.openAndSee(a.writePackage(packageOf({file(u"!:\\a.txt", "foreign")}), "second.sis"), seen);
                      if (!pakvue::filledByOpen(a.temporary(), first.openMark))
                          seen.messages.push_back("replaced");
                      return seen;
                  },
                  Seen{{"replaced"}, {{"a.txt", "foreign"}}, {}},
                  true},
        AttackRow{"each_open_marks_the_folder_finished_once_it_writes_nothing_more",
                  [](Attack& a) {
                      // Needs folder marks, as the open mark is read back from the folder's
                      // extended attributes.
                      Seen seen;
                      const auto marked = [&a](const pakvue::OpenedPackage& opened) {
                          // Finished means the mark holds this open's own mark with its finished
                          // flag set.
                          return platform::readFolderMark(a.temporary()) == platform::FolderMark{opened.openMark, true};
                      };
                      const auto opened = a.openAndSee(a.writePackage(packageOf({file(u"!:\\a.txt", "a")})), seen);
                      if (marked(opened)) seen.messages.push_back("the package's open finished");
                      // Text that is no package, so the second open is refused with the
                      // wrong-format message yet must still mark the folder finished under a new
                      // mark.
                      std::ofstream(a.root() / "second.sis") << "no package";
                      const auto refused = a.openAndSee(a.root() / "second.sis", seen);
                      if (refused.openMark != opened.openMark && marked(refused))
                          seen.messages.push_back("the refused open finished");
                      return seen;
                  },
                  Seen{{"the package's open finished", pakvue::kWrongFormatMessage, "the refused open finished"}, {}, {}},
                  true},
        AttackRow{"a_temporary_folder_linked_elsewhere_is_replaced_and_nothing_it_leads_to_is_deleted",
                  [](Attack& a) {
                      // TEMP is made a link to the outside folder before the open; the listing
                      // check then shows nothing in outside was deleted or written.
                      fs::create_directory_symlink(a.outside(), a.temporary());
                      Seen seen;
                      a.openAndSee(a.writePackage(packageOf({file(u"!:\\a.txt", "a")})), seen);
                      // The open must replace the link with a real folder; a link still there adds
                      // a message the row does not expect.
                      if (fs::is_symlink(a.temporary())) seen.messages.push_back("still a link");
                      return seen;
                  },
                  Seen{{}, {{"a.txt", "a"}}, {}}},
        AttackRow{"a_link_inside_the_temporary_folder_is_deleted_and_never_entered",
                  [](Attack& a) {
                      // A folder link and a file link are planted in TEMP, the file link under the
                      // very name the package writes.
                      fs::create_directories(a.temporary());
                      fs::create_directory_symlink(a.outside(), a.temporary() / "sub");
                      fs::create_symlink(a.outside() / "victim.txt", a.temporary() / "victim.txt");
                      Seen seen;
                      a.openAndSee(a.writePackage(packageOf({file(u"!:\\victim.txt", "overwritten?")})), seen);
                      // symlink_status looks at the link itself, so a dangling or kept link still
                      // counts as existing.
                      if (fs::exists(fs::symlink_status(a.temporary() / "sub"))) seen.messages.push_back("link kept");
                      return seen;
                  },
                  Seen{{}, {{"victim.txt", "overwritten?"}}, {}}},
        AttackRow{"a_stream_inflating_beyond_its_record_gives_only_the_records_length",
                  [](Attack& a) {
                      // 8 MiB of 'b' (8 << 20) is stored, but the record's inflated length is then
                      // set to 1024, so the expected copy is 1024 bytes with one error message.
                      Built built = packageOf({file(u"!:\\bomb", std::string(8 << 20, 'b'))}).build();
                      putU32(built.bytes, built.recordOffsets[0] + field::kInflatedLength, 1024);
                      std::ofstream(a.root() / "package.sis", std::ios::binary)
                          .write(reinterpret_cast<const char*>(built.bytes.data()),
                                 static_cast<std::streamsize>(built.bytes.size()));
                      Seen seen;
                      a.openAndSee(a.root() / "package.sis", seen);
                      return seen;
                  },
                  Seen{{"Error inflating \"!:\\bomb\": longer than its record says, cut to that length"},
                       {{"bomb", std::string(1024, 'b')}},
                       {}}},
        AttackRow{"a_device_or_a_pipe_as_the_package_is_refused_without_reading",
                  [](Attack& a) {
                      ::mkfifo((a.root() / "package.pipe").c_str(), 0600);
                      // Reading /dev/zero never ends and opening a FIFO with no writer blocks, so
                      // both must be refused by file type before any read.
                      Seen seen;
                      a.openAndSee("/dev/zero", seen);
                      a.openAndSee(a.root() / "package.pipe", seen);
                      return seen;
                  },
                  Seen{{"/dev/zero: Not a regular file", "package.pipe: Not a regular file"}, {}, {}}},
        AttackRow{"ten_thousand_files_are_all_written_each_with_its_own_byte",
                  [](Attack& a) {
                      // File i holds the letter 'a' + i % 26, e.g. file 27 holds "b".
                      constexpr int kFiles = 10000;
                      std::vector<Record> records;
                      for (int i = 0; i < kFiles; ++i) {
                          const std::string name = "!:\\f\\" + std::to_string(i);
                          records.push_back(file(std::u16string(name.begin(), name.end()), std::string(1, char('a' + i % 26))));
                      }
                      Seen seen;
                      const auto opened = a.openAndSee(a.writePackage(packageOf(std::move(records))), seen);
                      // Copies are keyed by bare name ("27"), not "f/27"; operator[] below could
                      // insert keys, which is why the sizes are checked first.
                      bool whole = seen.copies.size() == kFiles && opened.files.size() == kFiles;
                      for (int i = 0; whole && i < kFiles; ++i)
                          whole = seen.copies[std::to_string(i)] == std::string(1, char('a' + i % 26));
                      // Only a verdict is returned, so a failure does not print ten thousand
                      // copies.
                      return Seen{{whole ? "whole" : "not whole"}, {}, {}};
                  },
                  Seen{{"whole"}, {}, {}}},
        AttackRow{"extract_names_every_file_it_skipped_in_one_message",
                  [](Attack& a) {
                      fs::create_directory_symlink(a.outside(), a.chosen() / "linked");
                      // All three are still copied on open; only "fine\ok.txt" is extracted, and
                      // the skipped message names the second record before the first because the
                      // items are reversed.
                      return a.openAndExtract(packageOf({file(u"!:\\..\\..\\up.txt", "u"), file(u"!:\\linked\\in.txt", "l"),
                                                         file(u"!:\\fine\\ok.txt", "ok")}));
                  },
                  Seen{{"These files were not extracted:\n"
                        "!:\\linked\\in.txt: its install path leads outside the chosen folder\n"
                        "!:\\..\\..\\up.txt: its install path leads outside the chosen folder"},
                       {{"in.txt", "l"}, {"ok.txt", "ok"}, {"up.txt", "u"}},
                       {{"fine/ok.txt", "ok"}}}},
        AttackRow{"a_wrapping_range_reports_its_true_end_and_a_bad_bare_name_skips_only_itself",
                  [](Attack& a) {
                      Seen seen;
                      a.openAndSee(a.writePackage(packageOf({file(u"!:\\..", "dots"), file(u"!:\\after.txt", "listed")})),
                                   seen);
                      Built wrapped = packageOf({file(u"!:\\w.txt", "w")}).build();
                      // A data length of 0xFFFFFFF0 makes offset plus length wrap past 32 bits.
                      putU32(wrapped.bytes, wrapped.recordOffsets[0] + field::kDataLength, 0xFFFFFFF0);
                      std::ofstream(a.root() / "package.sis", std::ios::binary)
                          .write(reinterpret_cast<const char*>(wrapped.bytes.data()),
                                 static_cast<std::streamsize>(wrapped.bytes.size()));
                      a.openAndSee(a.root() / "package.sis", seen);
                      return seen;
                  },
                  Seen{{"Error filename \"!:\\..\" 0: 000000E4 000000EE", "Error segment 0: 000000D8 000000C8"},
                       {},
                       {}}},
        AttackRow{"six_records_claiming_one_gigabyte_each_from_one_stream_write_nothing_when_the_disk_is_short",
                  [](Attack& a) {
                      // Six one-character names, "!:\1" to "!:\6", each with one small record.
                      std::vector<Record> records;
                      for (char name = '1'; name <= '6'; ++name) records.push_back(file(std::u16string(u"!:\\") + char16_t(name), "z"));
                      Built built = packageOf(std::move(records)).build();
                      // Record 0's first kInflatedLength bytes, from which its data length and
                      // data offset fields are taken.
                      const Bytes firstRecord(built.bytes.begin() + built.recordOffsets[0],
                                              built.bytes.begin() + built.recordOffsets[0] + field::kInflatedLength);
                      // Each record is pointed at record 0's stream and told it inflates to 1 <<
                      // 30 bytes, so one small stream claims 6 GiB in all.
                      for (const std::uint32_t record : built.recordOffsets) {
                          for (const std::size_t at : {field::kDataLength, field::kDataOffset})
                              std::copy_n(firstRecord.begin() + at, 4, built.bytes.begin() + record + at);
                          putU32(built.bytes, record + field::kInflatedLength, 1u << 30);
                      }
                      Seen seen;
                      // The stub reports 5 << 30 free; 6 << 30 needed is 0x180000000 against
                      // 0x140000000, so the open refuses and writes no copy.
                      a.openAndSee(a.writeBytes(built.bytes), seen, [](const fs::path&) { return std::uint64_t{5} << 30; });
                      return seen;
                  },
                  Seen{{"Error space: 180000000 needed, 140000000 free"}, {}, {}}},
        AttackRow{"forty_thousand_records_of_one_bare_name_are_named_each_with_its_own_bytes",
                  [](Attack& a) {
                      constexpr int kFiles = 40000;
                      Seen seen;
                      // Forty thousand clashes of one bare name, which forces the numbering up to
                      // "same~40000.txt".
                      const auto opened = a.openAndSee(a.writePackage(packageOf(oneNameRepeated(kFiles))), seen);
                      const bool whole = opened.files.size() == kFiles && eachCopyHoldsItsOwnBytes(seen.copies, kFiles);
                      return Seen{{whole ? "whole" : "not whole"}, {}, {}};
                  },
                  Seen{{"whole"}, {}, {}}},
        AttackRow{"a_bare_name_already_in_numbered_form_is_passed_over_by_the_later_copies",
                  [](Attack& a) {
                      Seen seen;
                      // "a~3.txt" is taken by the package itself, so "x\A.TXT" becomes "A~2.TXT",
                      // "y\a.txt" skips 3 to "a~4.txt", and "z\a.txt" becomes "a~5.txt".
                      a.openAndSee(a.writePackage(packageOf({file(u"!:\\a.txt", "1"), file(u"!:\\a~3.txt", "2"),
                                                              file(u"!:\\x\\A.TXT", "3"), file(u"!:\\y\\a.txt", "4"),
                                                              file(u"!:\\z\\a.txt", "5")})),
                                   seen);
                      return seen;
                  },
                  Seen{{}, {{"a.txt", "1"}, {"a~3.txt", "2"}, {"A~2.TXT", "3"}, {"a~4.txt", "4"}, {"a~5.txt", "5"}}, {}}},
        AttackRow{"extract_lists_a_file_whose_install_path_differs_from_an_earlier_one_only_in_case",
                  [](Attack& a) {
                      // Items are extracted in reversed order, so "D\f.txt" and "a.txt" are
                      // written first and "d\f.txt" and "A.TXT" are then skipped as clashes when
                      // case is ignored.
                      return a.openAndExtract(packageOf({file(u"!:\\A.TXT", "upper"), file(u"!:\\a.txt", "lower"),
                                                         file(u"!:\\d\\f.txt", "small d"), file(u"!:\\D\\f.txt", "big D")}));
                  },
                  Seen{{"These files were not extracted:\n"
                        "!:\\d\\f.txt: another file of the package was extracted under the same name, letter case aside\n"
                        "!:\\A.TXT: another file of the package was extracted under the same name, letter case aside"},
                       {{"A.TXT", "upper"}, {"a~2.txt", "lower"}, {"f.txt", "small d"}, {"f~2.txt", "big D"}},
                       {{"D/f.txt", "big D"}, {"a.txt", "lower"}}}}),
    RowName());

}  // namespace
