#include "glimra/core/runtime_stop.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace glimra {

int runtimeErrorCode(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
        case ENOTDIR: return 3;  // path not found
        case EMFILE:
        case ENFILE: return 4;  // too many open files
        case ENOSPC:
        case EDQUOT: return 112;  // disk full
        case EIO: return 29;  // write fault
        case ENAMETOOLONG: return 206;  // file name too long
        default: return 5;  // access denied: EACCES, EPERM, EROFS, EISDIR and the rest
    }
}

void stopUnlessEnterable(const std::filesystem::path& folder) {
    // Looking up "." inside the folder needs what a change into it needs: that it exists, is a folder
    // and may be searched; a path-only descriptor asks for nothing more.
    const int descriptor = ::open((folder / ".").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) throw RuntimeStop(runtimeErrorCode(errno));
    ::close(descriptor);
}

}  // namespace glimra
