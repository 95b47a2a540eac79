/*
 * Finds a program the way Windows finds one, and answers two questions built on that search. A
 * name with a folder part is looked for only in that folder, taken from the given current folder,
 * and the result is made absolute. A bare name is looked for in the program's own folder, then the
 * current folder, then each PATH entry. In every folder each spelling of the name is matched
 * through findIgnoringCase, and only a regular file with an execute bit counts.
 */
#include "process.h"

#include "letter_case.h"
#include "paths.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sys/stat.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgramExtension = ".exe";

// Picture editors a Linux desktop may carry, the plainest first, like the program they stand in for.
constexpr std::array<std::string_view, 5> kPictureEditors{"kolourpaint", "pinta", "mtpaint", "gimp", "krita"};

// Strictly longer, so a bare ".exe" is not an extension. For example, "a.EXE" is 5 > 4 characters
// and ".EXE" matches ignoring case.
bool endsWithProgramExtension(std::string_view name) {
    return name.size() > kProgramExtension.size() &&
           sameIgnoringCase(name.substr(name.size() - kProgramExtension.size()), kProgramExtension);
}

// "X.exe" is the file "X.exe" or "X"; a name without any extension may also be "X.exe", as Windows adds it.
std::vector<std::string> spellingsOf(const std::string& name) {
    if (endsWithProgramExtension(name)) return {name, name.substr(0, name.size() - kProgramExtension.size())};
    if (name.find('.') == std::string::npos) return {name, name + std::string(kProgramExtension)};
    // A name with some other extension, such as "x.txt", is tried only as written.
    return {name};
}

bool isRunnable(const fs::path& file) {
    struct stat info {};
    // Any of the owner, group or other execute bits is enough; stat follows links, so a link to
    // such a file counts.
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0;
}

std::optional<fs::path> runnableIn(const fs::path& folder, const std::string& name) {
    // Spellings are tried in order. A file that matches but cannot be run does not stop the search
    // for the next spelling.
    for (const auto& spelling : spellingsOf(name)) {
        auto found = findIgnoringCase(folder / spelling);
        if (found && isRunnable(*found)) return found;
    }
    return std::nullopt;
}

std::vector<fs::path> searchFolders(const fs::path& currentFolder) {
    std::vector<fs::path> folders{programFolder(), currentFolder};
    const char* path = std::getenv("PATH");
    std::string_view entries = path ? path : "";
    // With PATH unset nothing is added. An empty entry stands for the current folder: PATH "/bin:"
    // adds /bin and then the current folder, and PATH "" adds the current folder once.
    while (path) {
        auto colon = entries.find(':');
        std::string_view entry = entries.substr(0, colon);
        folders.push_back(entry.empty() ? currentFolder : fs::path(entry));
        if (colon == std::string_view::npos) break;
        entries.remove_prefix(colon + 1);
    }
    return folders;
}

}  // namespace

std::optional<fs::path> findProgram(std::string_view name) {
    std::error_code error;
    // A failing current_path is not reported; the search goes on with the empty path it returns.
    return findProgram(name, fs::current_path(error));
}

std::optional<fs::path> findProgram(std::string_view name, const fs::path& currentFolder) {
    if (name.empty()) return std::nullopt;
    fs::path given = localPath(name);
    // A name such as "bin/tool" is searched only under that folder, never along PATH.
    if (given.has_parent_path()) {
        // Made absolute now: a child started in another working folder must still find it.
        auto found = runnableIn(currentFolder / given.parent_path(), given.filename().string());
        std::error_code error;
        if (found) found = fs::absolute(*found, error);
        return found;
    }
    for (const auto& folder : searchFolders(currentFolder)) {
        // The first folder in order that holds a match wins. Folders are not deduplicated, so one
        // may be checked twice.
        if (auto found = runnableIn(folder, std::string(name))) return found;
    }
    return std::nullopt;
}

bool namesSystemPaintProgram(std::string_view commandLine) {
    const std::vector<std::string> words = splitCommandLine(commandLine);
    if (words.empty()) return false;
    const auto spellings = spellingsOf(std::string(kSystemPaintProgram));
    // Only the first word counts, compared ignoring case with each spelling, so the paint
    // program's name with or without ".exe" matches.
    return std::any_of(spellings.begin(), spellings.end(),
                       [&](const std::string& spelling) { return sameIgnoringCase(words.front(), spelling); });
}

std::optional<fs::path> findPictureEditor() {
    // The first editor found in the list's order wins, searched from the process's current folder.
    for (std::string_view name : kPictureEditors) {
        if (auto found = findProgram(name)) return found;
    }
    return std::nullopt;
}

}  // namespace platform
