#pragma once
// The temporary copies as the list editing keeps them: one file in the temporary folder per bare name
// of a list item. Every step may fail; the editing ignores that and changes the list all the same.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pakvue {

// The item's temporary copy: the folder and the bare name of the item's text. Nothing when that bare
// name cannot be a file name of the folder (empty, ".", "..", holding "/"), so no step ever reaches
// outside it.
std::optional<std::filesystem::path> temporaryCopyOf(const std::filesystem::path& temporaryFolder,
                                                     std::string_view itemText);

// The list text of a local file the user picks: the last component of its path.
std::string listTextOfLocalFile(const std::filesystem::path& file);

// Add: the picked file copied to the folder under `copyName`, replacing a file of that name; nothing
// when the name cannot be a file name of the folder.
bool copyIntoTemporaryFolder(const std::filesystem::path& file, const std::filesystem::path& temporaryFolder,
                             std::string_view copyName);

// Edit: when the bare names differ, the old copy renamed to the new one, never replacing a file.
bool renameTemporaryCopy(const std::filesystem::path& temporaryFolder, std::string_view oldText,
                         std::string_view newText);

// Delete: the item's copy, when there is one.
bool deleteTemporaryCopy(const std::filesystem::path& temporaryFolder, std::string_view itemText);

}  // namespace pakvue
