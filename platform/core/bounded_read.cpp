#include "bounded_read.h"

#include "file_descriptor.h"
#include "paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::uintmax_t kMebibyte = 1 << 20;

std::string sizeText(std::uintmax_t bytes) {
    return bytes % kMebibyte == 0 ? std::to_string(bytes / kMebibyte) + " MiB" : std::to_string(bytes) + " bytes";
}

Error failure(const std::filesystem::path& path, std::string reason) { return Error{path.string(), std::move(reason)}; }

Error systemFailure(const std::filesystem::path& path) { return failure(path, std::strerror(errno)); }

}  // namespace

Expected<std::vector<std::uint8_t>> readBoundedFile(const std::filesystem::path& path, std::uintmax_t largest) {
    const std::filesystem::path found = resolveIgnoringCase(path);
    const Error notRegular = failure(path, kNotARegularFileReason);
    const Error tooLarge = failure(path, "it is larger than " + sizeText(largest));
    // Looked at before it is opened: opening a pipe waits for a writer, and opening a device may act.
    struct stat info {};
    if (::stat(found.c_str(), &info) != 0) return systemFailure(path);
    if (!S_ISREG(info.st_mode)) return notRegular;
    if (static_cast<std::uintmax_t>(info.st_size) > largest) return tooLarge;
    const FileDescriptor file{::open(found.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (!file.valid()) return systemFailure(path);
    // Looked at again through the descriptor: the name may have been swapped for a pipe meanwhile.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return notRegular;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // A file that grew meanwhile is read only until it is known to be too large.
    const bool read = readInPieces(file.get(), [&bytes, largest](std::span<const std::uint8_t> piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        return bytes.size() <= largest;
    });
    if (!read) return systemFailure(path);
    if (bytes.size() > largest) return tooLarge;
    return bytes;
}

}  // namespace platform
