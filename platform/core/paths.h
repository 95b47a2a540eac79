#pragma once
// Where the programs live and how Windows-style path text maps onto local paths.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Folder of the running executable (/proc/self/exe, symlinks resolved), without a trailing separator.
std::filesystem::path programFolder();
// Tests run handlers against a folder of their own.
void setProgramFolder(std::filesystem::path folder);

// $WINDIR when set (a relative one as it is), else $XDG_DATA_HOME/pakvue-glimra when that is absolute,
// else ~/.local/share/pakvue-glimra, the home taken from the password database when HOME is unset or
// empty; nothing when there is no home either, never a folder below the current one.
std::optional<std::filesystem::path> windowsFolderLocation();
// The same, created on first use.
std::optional<std::filesystem::path> windowsFolder();

// Relative name text as the programs write it ("Avkon\000.bmp") as a local path; "\" separates folders.
std::filesystem::path localPath(std::string_view text);

// The existing file or folder that matches `path` when letters are compared without case, component by
// component (an exact match wins); nullopt when nothing matches.
std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& path);
// The existing match when there is one, else `path` as given (so a new file gets the name as given,
// inside an existing folder found without case).
std::filesystem::path resolveIgnoringCase(const std::filesystem::path& path);
// The same for many files about to be written, each folder looked through once (not once per file as
// it fills): a name that differs only in case from one before it resolves to the same file, as it
// would once that one was written.
std::vector<std::filesystem::path> resolveAllIgnoringCase(const std::vector<std::filesystem::path>& paths);

// The text after the last backslash or colon; empty when the text ends with one; the whole text
// when it holds neither.
std::string bareName(std::string_view text);

}  // namespace platform
