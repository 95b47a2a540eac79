#pragma once
// Finds and reads the sources of a description and turns them into the data a package stores:
// text shown during installation as UTF-16LE, embedded packages checked against their UID, and all of
// it compressed unless the header says NC.

#include "tools/makesis/core/package_model.h"

#include <filesystem>
#include <optional>

namespace makesis {

// A source as written ("\" separates folders, letter case does not matter): an absolute path as it is,
// a relative one in the search folder (-d) first, then in the current folder.
std::optional<std::filesystem::path> findSource(const Text& written, const std::filesystem::path& searchFolder);

// Fills the data of every file variant. Throws DescriptionError, naming the line, for a source that is
// missing or unreadable and for a component whose UID differs from the one its line gives.
void loadSources(PackageDescription& package, const std::filesystem::path& searchFolder);

}  // namespace makesis
