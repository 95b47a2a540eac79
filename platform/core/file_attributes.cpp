#include "file_attributes.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Not this process's to set (a capability, a label, another user's owner), or not here (an owner this
// namespace cannot name, a file system without such attributes or modes): left as it is.
bool leftAsItIs(int error) { return error == EPERM || error == EACCES || error == EINVAL || error == ENOTSUP; }

// A list of names or a value, whose size is asked first; it may grow between the two calls.
template <class Read>
int readGrowing(Read read, std::vector<char>& bytes) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return errno;
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) return errno;
    }
}

// The names of a file's attributes; none on a file system that keeps none.
template <class List>
int namesOf(List list, std::vector<std::string>& names) {
    std::vector<char> buffer;
    if (int error = readGrowing(list, buffer)) return error == ENOTSUP ? 0 : error;
    for (auto name = buffer.begin(); name != buffer.end();) {
        const auto end = std::find(name, buffer.end(), '\0');
        names.emplace_back(name, end);
        name = end == buffer.end() ? end : end + 1;
    }
    return 0;
}

// Every attribute of `from` set on `to`, and those `to` was born with (a folder's default ACL) and
// `from` lacks removed, so the ACL, too, is the one the old file had. An old file removed meanwhile
// has none left to give.
int takeOverExtendedAttributes(const std::filesystem::path& from, int to) {
    std::vector<std::string> kept;
    const auto listOld = [&](char* names, std::size_t size) { return ::listxattr(from.c_str(), names, size); };
    if (int error = namesOf(listOld, kept); error && error != ENOENT) return error;
    std::vector<char> value;
    for (const std::string& name : kept) {
        const auto read = [&](char* bytes, std::size_t size) { return ::getxattr(from.c_str(), name.c_str(), bytes, size); };
        if (int error = readGrowing(read, value)) {
            if (leftAsItIs(error) || error == ENODATA || error == ENOENT) continue;
            return error;
        }
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0 && !leftAsItIs(errno)) return errno;
    }
    std::vector<std::string> born;
    const auto listNew = [&](char* names, std::size_t size) { return ::flistxattr(to, names, size); };
    if (int error = namesOf(listNew, born)) return error;
    for (const std::string& name : born) {
        if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
        if (::fremovexattr(to, name.c_str()) != 0 && !leftAsItIs(errno) && errno != ENODATA) return errno;
    }
    return 0;
}

// The owner where this process may give it (root may), else at least the group (an owner may give
// any group it is in).
int takeOverOwner(const struct stat& fromInfo, int to) {
    struct stat own {};
    if (::fstat(to, &own) != 0) return errno;
    if (own.st_uid == fromInfo.st_uid && own.st_gid == fromInfo.st_gid) return 0;
    if (::fchown(to, fromInfo.st_uid, fromInfo.st_gid) == 0) return 0;
    if (!leftAsItIs(errno)) return errno;
    if (own.st_gid == fromInfo.st_gid || ::fchown(to, static_cast<uid_t>(-1), fromInfo.st_gid) == 0) return 0;
    return leftAsItIs(errno) ? 0 : errno;
}

}  // namespace

// In this order: a change of owner clears the set-id bits and a file's capabilities, and setting the
// ACL sets the permission bits, so the mode comes last (its group bits are the old ACL's mask).
int takeOverAttributes(const std::filesystem::path& from, const struct stat& fromInfo, int to) {
    if (int error = takeOverOwner(fromInfo, to)) return error;
    if (int error = takeOverExtendedAttributes(from, to)) return error;
    struct stat own {};
    if (::fstat(to, &own) != 0) return errno;
    mode_t mode = fromInfo.st_mode & 07777;
    // A program set to run as its owner or group must not come to run as the writer instead.
    if (own.st_uid != fromInfo.st_uid) mode &= ~S_ISUID;
    if (own.st_gid != fromInfo.st_gid) mode &= ~S_ISGID;
    if (::fchmod(to, mode) != 0 && !leftAsItIs(errno)) return errno;
    return 0;
}

}  // namespace platform
