/*
 * Runs steps 3 to 6 of opening a package and writes the closing mark, recording every outcome in
 * OpenedPackage for the window to show. openPackage prepares the folder first and returns at once
 * if that fails, leaving the folder unmarked. After that, fillFolder may stop early at a read
 * failure or a wrong format, yet the folder is marked finished on every such path.
 */
#include "pakvue/core/open_package.h"

#include "pakvue/core/file_bytes.h"
#include "pakvue/core/open_mark.h"

namespace pakvue {

namespace fs = std::filesystem;

namespace {

// Steps 3 to 6, on a prepared folder.
void fillFolder(OpenedPackage& opened, const fs::path& folder, const fs::path& package, const FreeSpace& freeSpace) {
    // Bytes are read from this file as they are needed, so it has to stay open until the copies
    // below are written.
    const auto packageFile = FileBytes::open(package);
    if (!packageFile) {
        opened.readFailure = packageFile.error();
        return;
    }
    const CheckedBytes& bytes = packageFile->bytes();
    const auto contents = readPackage(bytes);
    if (!contents) {
        opened.wrongFormat = true;
        return;
    }
    opened.header = contents->header;
    TemporaryCopiesOutcome copies = writeTemporaryCopies(bytes, *contents, folder, freeSpace);
    // Only the first filesListed package files get list items, each paired with the copy name at
    // the same index.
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

OpenedPackage openPackage(const fs::path& programFolder, const fs::path& package, const FreeSpace& freeSpace) {
    OpenedPackage opened;
    const fs::path folder = temporaryFolderOf(programFolder);
    // The assignment stores the error, and a set error ends the open.
    if ((opened.folderFailure = prepareTemporaryFolder(folder))) return opened;
    fillFolder(opened, folder, package, freeSpace);
    // An open that wrote no copy has emptied the folder all the same: it gets a mark of its own.
    if (opened.openMark.empty()) opened.openMark = newOpenMark();
    markOpenFinished(folder, opened.openMark);
    return opened;
}

}  // namespace pakvue
