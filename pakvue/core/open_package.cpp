#include "pakvue/core/open_package.h"

#include "pakvue/core/file_bytes.h"

namespace pakvue {

namespace fs = std::filesystem;

OpenedPackage openPackage(const fs::path& programFolder, const fs::path& package, const FreeSpace& freeSpace) {
    OpenedPackage opened;
    const fs::path folder = temporaryFolderOf(programFolder);
    if ((opened.folderFailure = prepareTemporaryFolder(folder))) return opened;
    const auto packageFile = FileBytes::open(package);
    if (!packageFile) {
        opened.readFailure = packageFile.error();
        return opened;
    }
    const CheckedBytes& bytes = packageFile->bytes();
    const auto contents = readPackage(bytes);
    if (!contents) {
        opened.wrongFormat = true;
        return opened;
    }
    opened.header = contents->header;
    TemporaryCopiesOutcome copies = writeTemporaryCopies(bytes, *contents, folder, freeSpace);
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
