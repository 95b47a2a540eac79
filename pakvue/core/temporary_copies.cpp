#include "pakvue/core/temporary_copies.h"

#include "pakvue/core/inflate_stream.h"
#include "pakvue/core/reader_reports.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

namespace pakvue {

namespace fs = std::filesystem;

namespace {

// A bare name that could reach outside the folder, or that no file here can carry.
bool isFileNameHere(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

class CopyWriter {
public:
    CopyWriter(std::span<const std::uint8_t> package, const PackageContents& contents, const fs::path& folder)
        : package_(package), contents_(contents), folder_(folder) {}

    TemporaryCopiesOutcome run() {
        const auto& files = contents_.files;
        for (std::size_t index = 0; index < files.size(); ++index) {
            takeReaderReportsUpTo(index);
            if (auto error = writeCopy(files[index])) {
                outcome_.filesListed = index + 1;
                outcome_.stop = std::move(error);
                return std::move(outcome_);
            }
        }
        takeReaderReportsUpTo(std::numeric_limits<std::size_t>::max());
        outcome_.filesListed = files.size();
        return std::move(outcome_);
    }

private:
    void takeReaderReportsUpTo(std::size_t filesBefore) {
        const auto& reports = contents_.reports;
        for (; nextReport_ < reports.size() && reports[nextReport_].filesBefore <= filesBefore; ++nextReport_)
            outcome_.reports.push_back(reports[nextReport_].text);
    }

    std::optional<platform::Error> writeCopy(const PackageFile& file) {
        const std::string name = platform::bareName(file.listText);
        if (!isFileNameHere(name))
            return platform::Error{(folder_ / "").string() + name, std::generic_category().message(EINVAL)};
        const fs::path target = folder_ / name;
        const auto data = package_.subspan(file.dataOffset, file.dataLength);
        if (data.empty() || file.storedUncompressed) return platform::writeFileAtomic(target, data);

        const InflateStatus status = inflateStream(data, file.inflatedLengthHint, inflated_);
        if (status == InflateStatus::Failed) outcome_.reports.push_back(reports::inflateFailed(file.listText));
        if (status == InflateStatus::DataEndsEarly) outcome_.reports.push_back(reports::dataEndsEarly(file.listText));
        return platform::writeFileAtomic(target, inflated_.bytes());
    }

    std::span<const std::uint8_t> package_;
    const PackageContents& contents_;
    const fs::path& folder_;
    TemporaryCopiesOutcome outcome_;
    std::size_t nextReport_ = 0;
    InflateBuffer inflated_;
};

bool isReadOnly(const fs::file_status& status) {
    return (status.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
           fs::perms::none;
}

// Windows enters a sub-folder only when it carries the folder attribute alone: no hidden, read-only or
// link one. Here a hidden folder is one whose name begins with ".".
bool isPlainFolder(const fs::directory_entry& entry) {
    std::error_code error;
    const fs::file_status status = entry.symlink_status(error);
    return !error && status.type() == fs::file_type::directory && !isReadOnly(status) &&
           !entry.path().filename().string().starts_with('.');
}

}  // namespace

fs::path temporaryFolder() { return platform::resolveIgnoringCase(platform::programFolder() / kTemporaryFolderName); }

std::optional<platform::Error> prepareTemporaryFolder(const fs::path& folder) {
    if (platform::folderExists(folder)) {
        ClearFolderFiles(folder);
        return std::nullopt;
    }
    if (platform::createFolder(folder)) return std::nullopt;
    return platform::Error{folder.string(), platform::lastErrorText()};
}

void ClearFolderFiles(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    for (const auto& entry : entries)
        if (isPlainFolder(entry)) ClearFolderFiles(entry.path());
    for (const auto& entry : entries)
        if (!entry.is_directory(error)) platform::deleteFile(entry.path());
}

TemporaryCopiesOutcome writeTemporaryCopies(std::span<const std::uint8_t> package, const PackageContents& contents,
                                            const fs::path& folder) {
    return CopyWriter(package, contents, folder).run();
}

}  // namespace pakvue
