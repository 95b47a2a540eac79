#include "glimra/core/theme_load.h"

#include "glimra/core/build_folder.h"
#include "glimra/core/theme_parts.h"
#include "platform/core/files.h"
#include "platform/core/folder_mark.h"
#include "platform/core/letter_case.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace glimra {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kTemporaryFolder = "TEMP";

struct ThemeFile {
    std::string_view source;  // below the temporary folder
    std::string_view target;  // below the work folder
};

// In the order of copying.
constexpr std::array<ThemeFile, 7> kThemeFiles{{
    {kAvkonPart.fileName, kAvkonPart.fileName},
    {kAvkonExPart.fileName, kAvkonExPart.fileName},
    {kBackgroundPart.fileName, kBackgroundPart.fileName},
    {kEidPicPart.fileName, kEidPicPart.fileName},
    {kMenuFoldersPart.fileName, kMenuFoldersPart.fileName},
    {"xxMenu.aif", kMenuIconFile},
    {"xxAppCtrl.aif", kAppCtrlIconFile},
}};

fs::path temporaryFolder(const fs::path& programFolder) {
    return platform::resolveIgnoringCase(programFolder / kTemporaryFolder);
}

// One entry of the temporary folder as far as telling a new or growing copy from an old one goes.
struct FolderEntry {
    std::string name;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const FolderEntry&) const = default;
};

struct FolderState {
    bool exists = false;
    std::vector<FolderEntry> entries;  // sorted by name

    bool operator==(const FolderState&) const = default;
};

FolderState readFolder(const fs::path& folder) {
    FolderState state;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return state;
    state.exists = true;
    for (const auto& entry : it) {
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0) continue;
        state.entries.push_back({entry.path().filename().string(), info.st_ino, info.st_size,
                                 std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec});
    }
    std::sort(state.entries.begin(), state.entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return state;
}

const FolderEntry* entryNamed(const FolderState& state, std::string_view name) {
    for (const auto& entry : state.entries) {
        if (platform::sameIgnoringCase(entry.name, name)) return &entry;
    }
    return nullptr;
}

// True when every theme file stands and none of them is the one that stood before Pakvue started.
bool allThemeFilesWrittenAnew(const FolderState& before, const FolderState& now) {
    return std::all_of(kThemeFiles.begin(), kThemeFiles.end(), [&](const ThemeFile& file) {
        const FolderEntry* current = entryNamed(now, file.source);
        const FolderEntry* old = entryNamed(before, file.source);
        return current && !(old && *old == *current);
    });
}

// Pakvue marks the folder anew at each open and again when that open has finished; a mark left by an
// earlier open says nothing about this one.
bool openFinished(const fs::path& folder, const std::optional<platform::FolderMark>& before) {
    const std::optional<platform::FolderMark> mark = platform::readFolderMark(folder);
    return mark && mark->finished && !(before && before->open == mark->open);
}

void waitForCopies(platform::RunningProcess& pakvue, const fs::path& folder,
                   const std::optional<platform::FolderMark>& markBefore) {
    const auto start = Clock::now();
    const FolderState before = readFolder(folder);
    for (;;) {
        if (pakvue.waitFor(PakvueWait::kPoll)) return;
        if (openFinished(folder, markBefore) || allThemeFilesWrittenAnew(before, readFolder(folder))) return;
        if (Clock::now() - start >= PakvueWait::kCap) return;
    }
}

}  // namespace

std::optional<fs::path> findPakvue(const fs::path& programFolder) {
    return platform::findProgram((programFolder / kPakvueProgram).string());
}

void extractWithPakvue(const fs::path& pakvue, const fs::path& programFolder, const fs::path& package) {
    const std::optional<platform::FolderMark> markBefore = platform::readFolderMark(temporaryFolder(programFolder));
    // Pakvue is this load's helper: ended with Glimra, however Glimra ends, it never runs on with its window.
    auto outcome = platform::runAndWait(pakvue, platform::quoteArgument(package.string()), programFolder,
                                        std::chrono::milliseconds{0}, platform::ChildLifetime::EndsWithParent);
    if (!outcome.stillRunning) return;
    waitForCopies(*outcome.stillRunning, temporaryFolder(programFolder), markBefore);
    outcome.stillRunning->terminate();
}

void takeThemeFiles(const fs::path& programFolder, const fs::path& workFolder) {
    const fs::path folder = temporaryFolder(programFolder);
    for (const auto& file : kThemeFiles) {
        platform::copyFile(folder / file.source, workFolder / platform::localPath(file.target), false);
    }
}

void removeTemporaryFolder(const fs::path& programFolder) {
    const fs::path folder = temporaryFolder(programFolder);
    std::error_code error;
    // A link standing for the folder (Pakvue stopped before it put a real one there) goes itself: what
    // it leads to is not ours to empty.
    if (fs::is_symlink(folder, error)) {
        platform::deleteFile(folder);
        return;
    }
    // Folders are refused by the delete and stay, as does the temporary folder holding them.
    for (const auto& entry : fs::directory_iterator(folder, error)) platform::deleteFile(entry.path());
    platform::removeFolder(folder);
}

}  // namespace glimra
