#include "pakvue/core/open_mark.h"

#include "pakvue/core/hex_text.h"

#include <sys/xattr.h>
#include <cerrno>
#include <unistd.h>

#include <chrono>
#include <random>

namespace pakvue {

namespace {

constexpr char kMarkAttribute[] = "user.pakvue.open";
constexpr std::size_t kLongestMark = 64;

}  // namespace

std::string newOpenMark() {
    std::random_device entropy;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return hex8(static_cast<std::uint32_t>(::getpid())) + hex8(now) + hex8(entropy()) + hex8(entropy());
}

void markFolder(const std::filesystem::path& folder, const std::string& mark) {
    ::lsetxattr(folder.c_str(), kMarkAttribute, mark.data(), mark.size(), 0);
}

bool filledByOpen(const std::filesystem::path& folder, const std::string& mark) {
    if (mark.empty()) return true;
    char stored[kLongestMark];
    const ssize_t length = ::lgetxattr(folder.c_str(), kMarkAttribute, stored, sizeof stored);
    return length < 0 || std::string(stored, static_cast<std::size_t>(length)) == mark;
}

bool keepsMarks(const std::filesystem::path& folder) {
    char stored[kLongestMark];
    return ::lgetxattr(folder.c_str(), kMarkAttribute, stored, sizeof stored) >= 0 || errno != ENOTSUP;
}

}  // namespace pakvue
