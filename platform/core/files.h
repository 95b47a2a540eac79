#pragma once
// File operations with Windows' letter-case rule: every lookup of an existing file or folder finds it
// when only the case differs; a new file gets the name as given.

#include "expected.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

bool fileExists(const std::filesystem::path& path);    // a file, not a folder
bool folderExists(const std::filesystem::path& path);
std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path);

Expected<Bytes> readWholeFile(const std::filesystem::path& path);
// Writes under a temporary name in the same folder, then renames into place, so no half-written file
// ever stands under the real name. Replaces an existing file.
std::optional<Error> writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// Creates or truncates and writes in one go (the resource writer's rule: a longer old file is cut).
std::optional<Error> writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// CopyFile: replaces the target unless failIfExists.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool failIfExists);
// MoveFile: never replaces an existing target.
bool moveFile(const std::filesystem::path& from, const std::filesystem::path& to);
bool deleteFile(const std::filesystem::path& path);  // files only; read-only files are not deleted
bool createFolder(const std::filesystem::path& path);    // one level; false when it exists or fails
bool createFolders(const std::filesystem::path& path);   // with every missing parent
bool removeFolder(const std::filesystem::path& path);    // an empty folder only

// The system's reason for the last failed call, as words ("No such file or directory").
std::string lastErrorText();

}  // namespace platform
