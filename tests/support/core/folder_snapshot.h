#pragma once
// Everything in a folder and below, for comparing what a run left on disk with what was there before:
// each regular file with its bytes, each link with its target, anything else (a pipe) by its kind only,
// so taking the snapshot never reads from a pipe.

#include "support/core/file_content.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using FolderSnapshot = std::map<std::string, std::string>;  // relative name -> bytes or a description

inline FolderSnapshot snapshotOf(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    FolderSnapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Lexically: a link is named by itself, not by what it leads to.
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink()) {
            snapshot[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            snapshot[name] = test_support::contentOf(entry.path());
        } else {
            snapshot[name] = entry.is_directory() ? "folder" : "special file";
        }
    }
    return snapshot;
}

// The names whose entry differs between two snapshots, or stands in only one: what a failed check shows
// instead of every file's bytes.
inline std::vector<std::string> changedNames(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::vector<std::string> names;
    for (const auto& [name, content] : before) {
        const auto now = after.find(name);
        if (now == after.end() || now->second != content) names.push_back(name);
    }
    for (const auto& [name, content] : after)
        if (!before.contains(name)) names.push_back(name);
    return names;
}
