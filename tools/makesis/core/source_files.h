#pragma once
// Finds and reads the sources of a description and turns them into the data a package stores:
// text shown during installation as UTF-16LE, embedded packages checked against their UID, and all of
// it compressed unless the header says NC.

#include "tools/makesis/core/package_model.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace makesis {

// A source as written ("\" separates folders, letter case does not matter): an absolute path as it is,
// a relative one in the search folder (-d) first, then in the current folder.
std::optional<std::filesystem::path> findSource(const Text& written, const std::filesystem::path& searchFolder);

// Finds the file of every variant, in the description's order. Throws DescriptionError, naming the
// line, for a source that is missing, not a regular file (a folder, a device, a pipe) or too large.
void locateSources(PackageDescription& package, const std::filesystem::path& searchFolder);

// Checks every embedded package against the UID its line gives and takes its maximum installed
// space; reads only their headers.
void checkComponents(PackageDescription& package);

// The variant's data as the package stores it; sets its installed size. Throws DescriptionError,
// naming the line, when the file cannot be read.
std::vector<std::uint8_t> storedData(const FileRecord& record, FileVariant& variant, bool compress);

}  // namespace makesis
