#pragma once
// What a replaced file hands on to the file that takes its name: owner and group, extended attributes
// (its ACL among them) and permission bits, as a write over the file itself would have kept them.

#include <filesystem>
#include <sys/stat.h>

namespace platform {

// Gives the open file `to` what `from` (described by `fromInfo`) has. Owner, group and attributes that
// this process may not set are left as they are; 0 on success, else the errno of the failure.
int takeOverAttributes(const std::filesystem::path& from, const struct stat& fromInfo, int to);

}  // namespace platform
