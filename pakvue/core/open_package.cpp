#include "pakvue/core/open_package.h"

#include "pakvue/core/open_mark.h"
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

// The package file, open for reading when it is a regular file.
struct PackageDescriptor {
    int fd = -1;
    std::uint64_t size = 0;
    std::optional<platform::Error> failure;

    explicit PackageDescriptor(const fs::path& package) {
        fd = ::open(platform::resolveIgnoringCase(package).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0)
            failure = systemError(package);
        else if (!S_ISREG(info.st_mode))
            failure = platform::Error{package.string(), kNotARegularFile};
        else
            size = static_cast<std::uint64_t>(info.st_size);
    }
    ~PackageDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    PackageDescriptor(const PackageDescriptor&) = delete;
    PackageDescriptor& operator=(const PackageDescriptor&) = delete;
};

// Steps 3 to 6, on a prepared folder.
void fillFolder(OpenedPackage& opened, const fs::path& folder, const fs::path& package) {
    const PackageDescriptor descriptor(package);
    if (descriptor.failure) {
        opened.readFailure = descriptor.failure;
        return;
    }
    const CheckedBytes bytes(descriptor.fd, descriptor.size);
    const auto contents = readPackage(bytes);
    if (!contents) {
        opened.wrongFormat = true;
        return;
    }
    opened.header = contents->header;
    TemporaryCopiesOutcome copies = writeTemporaryCopies(bytes, *contents, folder);
    opened.files.reserve(copies.filesListed);
    for (std::size_t index = 0; index < copies.filesListed; ++index) {
        const PackageFile& file = contents->files[index];
        opened.files.push_back({file.listText, file.entry, std::move(copies.copyNames[index])});
    }
    opened.reports = std::move(copies.reports);
    opened.stop = std::move(copies.stop);
    opened.openMark = std::move(copies.openMark);
}

}  // namespace

OpenedPackage openPackage(const fs::path& programFolder, const fs::path& package) {
    OpenedPackage opened;
    const fs::path folder = temporaryFolderOf(programFolder);
    if ((opened.folderFailure = prepareTemporaryFolder(folder))) return opened;
    fillFolder(opened, folder, package);
    // An open that wrote no copy has emptied the folder all the same: it gets a mark of its own.
    if (opened.openMark.empty()) opened.openMark = newOpenMark();
    markOpenFinished(folder, opened.openMark);
    return opened;
}

}  // namespace pakvue
