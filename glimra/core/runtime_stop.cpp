#include "glimra/core/runtime_stop.h"

#include <cerrno>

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

}  // namespace glimra
