#include "pakvue/core/open_package.h"

#include "pakvue/core/temporary_copies.h"
#include "platform/core/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace pakvue {

namespace fs = std::filesystem;

namespace {

constexpr char kNotARegularFile[] = "Not a regular file";

platform::Error systemError(const fs::path& path) {
    return platform::Error{path.string(), std::generic_category().message(errno)};
}

}  // namespace

platform::Expected<platform::Bytes> readPackageFile(const fs::path& package) {
    const fs::path path = platform::resolveIgnoringCase(package);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return systemError(package);
    struct stat info {};
    platform::Bytes bytes;
    std::optional<platform::Error> failure;
    if (::fstat(fd, &info) != 0) {
        failure = systemError(package);
    } else if (!S_ISREG(info.st_mode)) {
        failure = platform::Error{package.string(), kNotARegularFile};
    } else {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failure = systemError(package);
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        bytes.resize(filled);  // a file cut short meanwhile gives what it still held
    }
    ::close(fd);
    if (failure) return *failure;
    return bytes;
}

OpenedPackage openPackage(const fs::path& programFolder, const fs::path& package) {
    OpenedPackage opened;
    const fs::path folder = temporaryFolderOf(programFolder);
    if ((opened.folderFailure = prepareTemporaryFolder(folder))) return opened;
    const auto bytes = readPackageFile(package);
    if (!bytes) {
        opened.readFailure = bytes.error();
        return opened;
    }
    const auto contents = readPackage(*bytes);
    if (!contents) {
        opened.wrongFormat = true;
        return opened;
    }
    opened.header = contents->header;
    TemporaryCopiesOutcome copies = writeTemporaryCopies(*bytes, *contents, folder);
    opened.files.reserve(copies.filesListed);
    for (std::size_t index = 0; index < copies.filesListed; ++index) {
        const PackageFile& file = contents->files[index];
        opened.files.push_back({file.listText, file.entry, std::move(copies.copyNames[index])});
    }
    opened.reports = std::move(copies.reports);
    opened.stop = std::move(copies.stop);
    opened.openMark = std::move(copies.openMark);
    return opened;
}

}  // namespace pakvue
