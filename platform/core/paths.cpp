#include "paths.h"

#include "letter_case.h"

#include <cstdlib>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <pwd.h>
#include <unistd.h>
#include <map>
#include <set>
#include <mutex>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::mutex& programFolderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<fs::path>& programFolderOverride() {
    static std::optional<fs::path> folder;
    return folder;
}

std::string environmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

constexpr std::string_view kDataFolder = "pakvue-glimra";

// The home folder of this process's user in the password database; empty when the user has no entry
// there or the entry names no absolute folder.
fs::path homeInPasswordDatabase() {
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir) return {};
    fs::path home = found->pw_dir;
    return home.is_absolute() ? home : fs::path();
}

bool existsExactly(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// The entry of `folder` whose name equals `name` without regard to case; the first in name order when
// several do, so the answer does not depend on the order the directory happens to list them in. Read
// with readdir: a converter writing hundreds of files into one folder looks it through for each.
std::optional<fs::path> entryIgnoringCase(const fs::path& folder, const std::string& name) {
    DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!entries) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(entries)) {
        std::string_view candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        if (sameIgnoringCase(candidate, name) && (!best || candidate < *best)) best = std::string(candidate);
    }
    ::closedir(entries);
    if (!best) return std::nullopt;
    return folder / *best;
}

struct LessIgnoringCase {
    bool operator()(std::string_view a, std::string_view b) const {
        auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&](char x, char y) { return upper(x) < upper(y); });
    }
};

// A folder's names, read once: spelled exactly, and the first in name order for each spelling
// without case (the rule entryIgnoringCase follows).
struct FolderNames {
    std::set<std::string> exact;
    std::map<std::string, std::string, LessIgnoringCase> ignoringCase;

    explicit FolderNames(const fs::path& folder) {
        if (DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str())) {
            while (const dirent* entry = ::readdir(entries)) {
                std::string_view name = entry->d_name;
                if (name != "." && name != "..") exact.emplace(name);
            }
            ::closedir(entries);
        }
        for (const std::string& name : exact) ignoringCase.try_emplace(name, name);
    }

    const std::string& resolve(const std::string& name) {
        if (auto found = exact.find(name); found != exact.end()) return *found;
        return ignoringCase.try_emplace(name, name).first->second;
    }
};

struct CaseMatch {
    fs::path found;       // the existing part of the path, spelled as on disk
    fs::path unmatched;   // what follows it, as given
};

// Walks the path component by component; an exact spelling wins over one that differs in case.
CaseMatch matchIgnoringCase(const fs::path& path) {
    CaseMatch match;
    fs::path current = path.root_path();
    bool stillMatching = true;
    for (const auto& component : path.relative_path()) {
        if (component.empty()) continue;
        if (!stillMatching) {
            match.unmatched /= component;
            continue;
        }
        fs::path exact = current / component;
        std::string text = component.string();
        if (text == "." || text == ".." || existsExactly(exact)) {
            current = exact;
            continue;
        }
        if (auto found = entryIgnoringCase(current, text)) {
            current = *found;
            continue;
        }
        stillMatching = false;
        match.unmatched /= component;
    }
    match.found = current;
    return match;
}

}  // namespace

fs::path programFolder() {
    {
        std::lock_guard lock(programFolderMutex());
        if (programFolderOverride()) return *programFolderOverride();
    }
    std::error_code error;
    fs::path executable = fs::canonical("/proc/self/exe", error);
    if (error) return fs::current_path(error);
    return executable.parent_path();
}

void setProgramFolder(fs::path folder) {
    std::lock_guard lock(programFolderMutex());
    programFolderOverride() = std::move(folder);
}

std::optional<fs::path> windowsFolderLocation() {
    if (std::string windir = environmentText("WINDIR"); !windir.empty()) return fs::path(windir);
    if (fs::path dataHome = environmentText("XDG_DATA_HOME"); dataHome.is_absolute()) return dataHome / kDataFolder;
    fs::path home = environmentText("HOME");
    if (home.empty()) home = homeInPasswordDatabase();
    if (home.empty()) return std::nullopt;
    return home / ".local" / "share" / kDataFolder;
}

std::optional<fs::path> windowsFolder() {
    std::optional<fs::path> folder = windowsFolderLocation();
    if (!folder) return std::nullopt;
    std::error_code error;
    fs::create_directories(*folder, error);
    return folder;
}

fs::path localPath(std::string_view text) {
    std::string local(text);
    for (char& c : local) {
        if (c == '\\') c = '/';
    }
    return fs::path(local);
}

std::optional<fs::path> findIgnoringCase(const fs::path& path) {
    if (path.empty()) return std::nullopt;
    CaseMatch match = matchIgnoringCase(path);
    if (!match.unmatched.empty() || !existsExactly(match.found)) return std::nullopt;
    return match.found;
}

fs::path resolveIgnoringCase(const fs::path& path) {
    if (path.empty()) return path;
    CaseMatch match = matchIgnoringCase(path);
    if (match.unmatched.empty()) return match.found;
    return match.found / match.unmatched;
}

std::vector<fs::path> resolveAllIgnoringCase(const std::vector<fs::path>& paths) {
    std::map<fs::path, fs::path> folderOf;                       // as given -> as on disk
    std::map<fs::path, std::optional<FolderNames>> namesIn;      // as on disk -> its names, if a folder
    std::vector<fs::path> resolved;
    for (const fs::path& path : paths) {
        std::string name = path.filename().string();
        if (name.empty() || name == "." || name == "..") {
            resolved.push_back(resolveIgnoringCase(path));
            continue;
        }
        auto [given, newFolder] = folderOf.try_emplace(path.parent_path());
        if (newFolder && !path.parent_path().empty()) given->second = resolveIgnoringCase(path.parent_path());
        const fs::path& folder = given->second;
        auto [entry, newNames] = namesIn.try_emplace(folder);
        std::error_code error;
        if (newNames && (folder.empty() || fs::is_directory(folder, error))) entry->second.emplace(folder);
        resolved.push_back(entry->second ? folder / entry->second->resolve(name) : resolveIgnoringCase(path));
    }
    return resolved;
}

std::string bareName(std::string_view text) {
    auto last = text.find_last_of("\\:");
    if (last == std::string_view::npos) return std::string(text);
    return std::string(text.substr(last + 1));
}

}  // namespace platform
