// The close handler's removal of the work folder: every file of the four sub-folders and of the work
// folder, then the folders; a file that cannot be deleted stops its folder, which stays; and only the
// folder this run claimed, while the name still names it.

#include "glimra/core/work_folder_removal.h"
#include "support/core/folder_snapshot.h"
#include "work_folder_fixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>

namespace glimra_test {
namespace {

struct RemovalRow {
    std::string name;
    std::function<void(const fs::path& work)> arrange;  // after the claim, before the close
    // Sorted by the test before being compared with the listing; the folder itself and each
    // sub-folder count as entries.
    std::vector<std::string> left;                      // below the Windows folder's "Temp"
    // False swaps in an empty FolderClaim after the real claim has been checked, so the removal
    // runs without a held claim.
    bool claimed = true;
    friend void PrintTo(const RemovalRow& row, std::ostream* out) { *out << row.name; }
};

// Each file holds its own name as text; missing folders are created first.
void writeFiles(const fs::path& folder, std::initializer_list<const char*> names) {
    fs::create_directories(folder);
    for (const char* name : names) std::ofstream(folder / name) << name;
}

constexpr std::initializer_list<const char*> kThemeFiles{"Avkon.mbm", "com.txt"};
constexpr std::initializer_list<const char*> kSubFolders{"Avkon", "Signal", "SIS", "Menu"};
constexpr std::initializer_list<const char*> kSubFolderFiles{"000.bmp", "001.bmp"};

// A theme's files in the work folder and in each of its four sub-folders.
void fillTheme(const fs::path& work) {
    writeFiles(work, kThemeFiles);
    for (const char* sub : kSubFolders) writeFiles(work / sub, kSubFolderFiles);
}

// What fillTheme writes, named below "Temp" with the folder it went to.
std::vector<std::string> themeIn(const std::string& folder) {
    // The list starts with the folder itself, then its files, then each sub-folder followed by its
    // files.
    std::vector<std::string> names{folder};
    for (const char* file : kThemeFiles) names.push_back(folder + "/" + file);
    for (const char* sub : kSubFolders) {
        names.push_back(folder + "/" + sub);
        for (const char* file : kSubFolderFiles) names.push_back(folder + "/" + sub + "/" + file);
    }
    return names;
}

std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    // Only the names are compared; the files' contents are ignored.
    for (const auto& [name, content] : snapshotOf(folder)) names.push_back(name);
    return names;
}

class Removal : public ::testing::TestWithParam<RemovalRow> {};

TEST_P(Removal, removesOnlyWhatTheClaimedFolderHolds) {
    TemporaryWorkFolder folder;
    const fs::path work = folder.work().path();
    // The claim is taken before any file is written, and must be held, or no row could tell what
    // the removal does with it.
    std::optional<platform::FolderClaim> claim = glimra::claimWorkFolder();
    ASSERT_TRUE(claim && claim->held());
    if (!GetParam().claimed) claim = platform::FolderClaim{};
    fillTheme(work);
    GetParam().arrange(work);

    // The listing covers the whole of Temp, so files written next to the work folder are checked
    // as well.
    glimra::removeWorkFolder(folder.work(), *claim);

    std::vector<std::string> left = GetParam().left;
    std::sort(left.begin(), left.end());
    EXPECT_EQ(listing(work.parent_path()), left);
}

const auto nothing = [](const fs::path&) {};

INSTANTIATE_TEST_SUITE_P(
    Rows, Removal,
    ::testing::Values(
        RemovalRow{"everything_goes", nothing, {}},
        RemovalRow{"a_read_only_file_stops_its_folder_and_the_work_folder_stays",
                   [](const fs::path& work) { ::chmod((work / "Signal" / "000.bmp").c_str(), 0444); },
                   {"WorkDir", "WorkDir/Signal", "WorkDir/Signal/000.bmp", "WorkDir/Signal/001.bmp"}},
        RemovalRow{"links_go_and_what_they_lead_to_stays",
                   [](const fs::path& work) {
                       writeFiles(work.parent_path(), {"kept.txt"});
                       // A link inside Menu to kept.txt outside the work folder, and a dangling
                       // link: both links go, and kept.txt stays.
                       fs::create_symlink(work.parent_path() / "kept.txt", work / "Menu" / "002.bmp");
                       fs::create_symlink("missing", work / "dangling");
                   },
                   {"kept.txt"}},
        RemovalRow{"a_sub_folder_is_found_whatever_its_letter_case",
                   [](const fs::path& work) { fs::rename(work / "Avkon", work / "AVKON"); }, {}},
        RemovalRow{"a_folder_of_the_users_keeps_the_work_folder",
                   [](const fs::path& work) { writeFiles(work / "Mine", {"note.txt"}); },
                   {"WorkDir", "WorkDir/Mine", "WorkDir/Mine/note.txt"}},
        RemovalRow{"renamed_the_folder_stays_and_so_does_the_one_now_under_its_name",
                   [](const fs::path& work) {
                       // The claimed folder moves to Old and a new WorkDir takes its name; neither
                       // may be removed, since the name no longer names the claimed folder.
                       fs::rename(work, work.parent_path() / "Old");
                       writeFiles(work, {"other.txt"});
                   },
                   [] {
                       std::vector<std::string> left = themeIn("Old");
                       left.insert(left.end(), {"WorkDir", "WorkDir/other.txt"});
                       return left;
                   }()},
        RemovalRow{"deleted_the_empty_folder_now_under_its_name_stays",
                   [](const fs::path& work) {
                       // An empty folder created again under the same name is still not the
                       // claimed one, so it stays.
                       fs::remove_all(work);
                       fs::create_directory(work);
                   },
                   {"WorkDir"}},
        RemovalRow{"without_a_claim_nothing_goes", nothing, themeIn("WorkDir"), false}),
    RowName());

}  // namespace
}  // namespace glimra_test
