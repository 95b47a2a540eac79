#pragma once
// Which open wrote a temporary copy. Two windows share the temporary folder, so each open marks the
// copies it writes with a mark of its own, kept in an extended attribute of each copy: the folder holds
// nothing but the copies. A window whose copy carries another open's mark knows it was replaced.

#include <filesystem>
#include <string>

namespace pakvue {

// A fresh mark for one open, unlike any other open's.
std::string newOpenMark();

// Marks the copy open at `fd`; a file system without extended attributes keeps no mark.
void markCopy(int fd, const std::string& mark);

// False when the file carries the mark of another open. A file without a mark (written by an editor,
// added with "Add", or on a file system that keeps none) is taken as it stands.
bool standsFromOpen(const std::filesystem::path& file, const std::string& mark);

}  // namespace pakvue
