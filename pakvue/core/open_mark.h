#pragma once
// Which open last filled the temporary folder. Two windows share the folder, so each open marks the
// folder with a mark of its own (platform/core/folder_mark.h): the folder holds nothing but the copies.
// A window that finds another open's mark knows its copies were replaced.

#include <filesystem>
#include <string>

namespace pakvue {

// A fresh mark for one open, unlike any other open's.
std::string newOpenMark();

// Marks the folder as being filled by the open.
void markFolder(const std::filesystem::path& folder, const std::string& mark);

// Marks the folder as filled: the open writes nothing more there. Glimra's theme load waits for this.
void markOpenFinished(const std::filesystem::path& folder, const std::string& mark);

// False when the folder carries the mark of another open. An empty mark (a window that has opened
// nothing) and a folder without one (a file system that keeps none) judge nothing: true.
bool filledByOpen(const std::filesystem::path& folder, const std::string& mark);

// Whether the folder's file system keeps marks at all (without them a replaced folder goes unnoticed).
bool keepsMarks(const std::filesystem::path& folder);

}  // namespace pakvue
