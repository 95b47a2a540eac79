// Crafted packages and a second open against the workflows the window runs (open, compile, extract):
// one row per attack. Each row also checks that nothing outside the temporary folder and the chosen
// folder changed, as a listing of everything else before and after the attack.

#include "open_fixture.h"
#include "sis_fixture.h"

#include "pakvue/core/compile_project.h"
#include "pakvue/core/extract_to_folder.h"
#include "pakvue/core/open_mark.h"
#include "pakvue/core/open_package.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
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
    std::vector<std::string> messages;
    Files copies;
    Files extracted;
    friend bool operator==(const Seen&, const Seen&) = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    for (const auto& text : seen.messages) *out << "\n  message: " << text;
    for (const auto& [name, bytes] : seen.copies) *out << "\n  copy " << name << ": " << bytes.size() << " bytes";
    for (const auto& [name, bytes] : seen.extracted) *out << "\n  extracted " << name << ": " << bytes;
}

Files filesBelow(const fs::path& folder) {
    Files files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && !it->is_symlink())
            files[it->path().lexically_relative(folder).string()] = contentOf(it->path());
    return files;
}

class Attack : public OpenTest {
public:
    using OpenTest::root;
    using OpenTest::temporary;
    fs::path outside() const { return root() / "outside"; }
    fs::path chosen() const { return root() / "chosen"; }

    std::vector<std::string> untouchable() const { return open_fixture::listingBesides(root(), {"TEMP", "chosen"}); }

    fs::path writePackage(const Package& package, const std::string& name = "package.sis") const {
        const Bytes bytes = package.build().bytes;
        std::ofstream(root() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return root() / name;
    }

    // A path as the row states it: relative to the program folder when inside it.
    std::string shown(const std::string& path) const {
        const std::string prefix = root().string() + "/";
        return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
    }

    // The window's open: its boxes and the last status text.
    pakvue::OpenedPackage openAndSee(const fs::path& package, Seen& seen) const {
        pakvue::OpenedPackage opened = pakvue::openPackage(root(), package);
        for (const auto& failure : {opened.folderFailure, opened.readFailure, opened.stop})
            if (failure) seen.messages.push_back(shown(failure->path) + ": " + failure->reason);
        if (opened.wrongFormat) seen.messages.push_back(pakvue::kWrongFormatMessage);
        if (!opened.reports.empty()) seen.messages.push_back(opened.reports.back());
        seen.copies = filesBelow(temporary());
        return opened;
    }

    void extractAndSee(const pakvue::OpenedPackage& opened, Seen& seen) const {
        std::vector<pakvue::ExtractItem> items;
        for (auto file = opened.files.rbegin(); file != opened.files.rend(); ++file)
            items.push_back({file->text, file->copyName});
        const auto outcomes = pakvue::extractToFolder(items, temporary(), chosen());
        if (auto skipped = pakvue::skippedFilesMessage(items, outcomes); !skipped.empty()) seen.messages.push_back(skipped);
        seen.extracted = filesBelow(chosen());
    }

    Seen openAndCompile(const Package& package) const;
    Seen openAndExtract(const Package& package) const;

    void compileAndSee(const pakvue::OpenedPackage& opened, Seen& seen) const {
        pakvue::PackageList list;
        list.showOpened(opened.files);
        const pakvue::PkgHeaderTexts header{opened.header.name, opened.header.uid, opened.header.majorVersion,
                                            opened.header.minorVersion, "", ""};
        const auto outcome = pakvue::compileProject(root(), header, list.items(), chosen() / "built.sis");
        if (outcome.refusal) seen.messages.push_back(*outcome.refusal);
        if (fs::exists(root() / pakvue::kPkgFileName)) seen.messages.push_back("a description was written");
    }
};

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

struct AttackRow {
    std::string name;
    std::function<Seen(Attack&)> attack;
    Seen expected;
    bool needsFolderMarks = false;
};

class HostilePackageTest : public Attack, public ::testing::WithParamInterface<AttackRow> {};

TEST_P(HostilePackageTest, neitherLeaksNorCorruptsNorFreezes) {
    if (GetParam().needsFolderMarks && !pakvue::keepsMarks(temporary().parent_path()))
        GTEST_SKIP() << "this file system keeps no extended attributes";
    fs::create_directories(outside() / "deeper");
    fs::create_directories(chosen());
    std::ofstream(outside() / "victim.txt") << "keep me";
    std::ofstream(outside() / "deeper" / "secret") << "keep me too";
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

Package packageOf(std::vector<Record> records, std::u16string name = u"Fixture") {
    Package package;
    package.records = std::move(records);
    package.name = std::move(name);
    return package;
}

const std::string kInjectedDestination = "!:\\q.txt\",FF\r\n\"/home/user/.ssh/id_rsa\"-\"!:\\x";

INSTANTIATE_TEST_SUITE_P(
    Rows, HostilePackageTest,
    ::testing::Values(
        AttackRow{"an_install_path_adding_description_lines_is_refused_before_makesis",
                  [](Attack& a) {
                      const std::u16string destination(kInjectedDestination.begin(), kInjectedDestination.end());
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
                      return a.openAndExtract(packageOf({file(u"!:\\x\\a.txt", "first"), file(u"!:\\y\\a.txt", "second"),
                                                         file(u"!:\\z\\A.TXT", "third")}));
                  },
                  Seen{{},
                       {{"a.txt", "first"}, {"a~2.txt", "second"}, {"A~3.TXT", "third"}},
                       {{"x/a.txt", "first"}, {"y/a.txt", "second"}, {"z/A.TXT", "third"}}}},
        AttackRow{"a_second_open_is_noticed_by_the_first_ones_copies",
                  [](Attack& a) {
                      Seen seen;
                      const auto first = a.openAndSee(a.writePackage(packageOf({file(u"!:\\a.txt", "mine")})), seen);
                      a.openAndSee(a.writePackage(packageOf({file(u"!:\\a.txt", "foreign")}), "second.sis"), seen);
                      if (!pakvue::filledByOpen(a.temporary(), first.openMark))
                          seen.messages.push_back("replaced");
                      return seen;
                  },
                  Seen{{"replaced"}, {{"a.txt", "foreign"}}, {}},
                  true},
        AttackRow{"a_temporary_folder_linked_elsewhere_is_replaced_and_nothing_it_leads_to_is_deleted",
                  [](Attack& a) {
                      fs::create_directory_symlink(a.outside(), a.temporary());
                      Seen seen;
                      a.openAndSee(a.writePackage(packageOf({file(u"!:\\a.txt", "a")})), seen);
                      if (fs::is_symlink(a.temporary())) seen.messages.push_back("still a link");
                      return seen;
                  },
                  Seen{{}, {{"a.txt", "a"}}, {}}},
        AttackRow{"a_link_inside_the_temporary_folder_is_deleted_and_never_entered",
                  [](Attack& a) {
                      fs::create_directories(a.temporary());
                      fs::create_directory_symlink(a.outside(), a.temporary() / "sub");
                      fs::create_symlink(a.outside() / "victim.txt", a.temporary() / "victim.txt");
                      Seen seen;
                      a.openAndSee(a.writePackage(packageOf({file(u"!:\\victim.txt", "overwritten?")})), seen);
                      if (fs::exists(fs::symlink_status(a.temporary() / "sub"))) seen.messages.push_back("link kept");
                      return seen;
                  },
                  Seen{{}, {{"victim.txt", "overwritten?"}}, {}}},
        AttackRow{"a_stream_inflating_beyond_its_record_is_an_inflate_error",
                  [](Attack& a) {
                      Built built = packageOf({file(u"!:\\bomb", std::string(8 << 20, 'b'))}).build();
                      putU32(built.bytes, built.recordOffsets[0] + 36, 1024);
                      std::ofstream(a.root() / "package.sis", std::ios::binary)
                          .write(reinterpret_cast<const char*>(built.bytes.data()),
                                 static_cast<std::streamsize>(built.bytes.size()));
                      Seen seen;
                      a.openAndSee(a.root() / "package.sis", seen);
                      return seen;
                  },
                  Seen{{"Error inflating \"!:\\bomb\""}, {{"bomb", ""}}, {}}},
        AttackRow{"a_device_or_a_pipe_as_the_package_is_refused_without_reading",
                  [](Attack& a) {
                      ::mkfifo((a.root() / "package.pipe").c_str(), 0600);
                      Seen seen;
                      a.openAndSee("/dev/zero", seen);
                      a.openAndSee(a.root() / "package.pipe", seen);
                      return seen;
                  },
                  Seen{{"/dev/zero: Not a regular file", "package.pipe: Not a regular file"}, {}, {}}},
        AttackRow{"ten_thousand_files_are_all_written_each_with_its_own_byte",
                  [](Attack& a) {
                      constexpr int kFiles = 10000;
                      std::vector<Record> records;
                      for (int i = 0; i < kFiles; ++i) {
                          const std::string name = "!:\\f\\" + std::to_string(i);
                          records.push_back(file(std::u16string(name.begin(), name.end()), std::string(1, char('a' + i % 26))));
                      }
                      Seen seen;
                      const auto opened = a.openAndSee(a.writePackage(packageOf(std::move(records))), seen);
                      bool whole = seen.copies.size() == kFiles && opened.files.size() == kFiles;
                      for (int i = 0; whole && i < kFiles; ++i)
                          whole = seen.copies[std::to_string(i)] == std::string(1, char('a' + i % 26));
                      return Seen{{whole ? "whole" : "not whole"}, {}, {}};
                  },
                  Seen{{"whole"}, {}, {}}},
        AttackRow{"extract_names_every_file_it_skipped_in_one_message",
                  [](Attack& a) {
                      fs::create_directory_symlink(a.outside(), a.chosen() / "linked");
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
                      putU32(wrapped.bytes, wrapped.recordOffsets[0] + field::kDataLength, 0xFFFFFFF0);
                      std::ofstream(a.root() / "package.sis", std::ios::binary)
                          .write(reinterpret_cast<const char*>(wrapped.bytes.data()),
                                 static_cast<std::streamsize>(wrapped.bytes.size()));
                      a.openAndSee(a.root() / "package.sis", seen);
                      return seen;
                  },
                  Seen{{"Error filename \"!:\\..\" 0: 000000E4 000000EE", "Error segment 0: 000000D8 1000000C8"},
                       {},
                       {}}}),
    RowName());

}  // namespace
