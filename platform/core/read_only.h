#pragma once
// Windows refuses to delete or replace a read-only file; here a file that nobody may write counts as one.

#include <cerrno>
#include <sys/stat.h>

namespace platform {

inline bool isReadOnly(const struct stat& info) { return (info.st_mode & 0222) == 0; }

// Why an entry may not be deleted as a file (EISDIR, EACCES for a read-only file; a link always may):
// 0 when it may.
inline int refusalToDelete(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISLNK(info.st_mode) && isReadOnly(info)) return EACCES;
    return 0;
}

}  // namespace platform
