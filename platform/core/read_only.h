#pragma once
// Windows refuses to delete or replace a read-only file; here a file that nobody may write counts as one.

#include <sys/stat.h>

namespace platform {

inline bool isReadOnly(const struct stat& info) { return (info.st_mode & 0222) == 0; }

}  // namespace platform
