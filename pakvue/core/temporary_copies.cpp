#include "pakvue/core/temporary_copies.h"

#include "pakvue/core/inflate_stream.h"
#include "pakvue/core/open_mark.h"
#include "pakvue/core/reader_reports.h"
#include "pakvue/core/safe_file_name.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string_view>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace pakvue {

namespace fs = std::filesystem;

namespace {

constexpr char kWritingPrefix[] = ".pakvue-writing-";
constexpr std::size_t kMostWriters = 4;  // the machine is shared; more gains little on one folder

std::string upperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool isReadOnly(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

constexpr std::size_t kStoredPieceSize = 1 << 20;  // a stored file is copied in pieces, never held whole

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool allZero(std::span<const std::uint8_t> bytes) {
    return bytes.empty() || (bytes[0] == 0 && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0);
}

// A copy's bytes in order. A piece of zeros is skipped over and left a hole, so a copy the package
// claims is gigabytes of zeros takes no room on the disk; finish() gives the file its full length.
class CopySink {
public:
    explicit CopySink(int fd) : fd_(fd) {}

    bool put(std::span<const std::uint8_t> piece) {
        if (allZero(piece)) {
            length_ += piece.size();
            return true;
        }
        if (written_ != length_ && ::lseek(fd_, static_cast<off_t>(length_), SEEK_SET) < 0) return false;
        length_ += piece.size();
        written_ = length_;
        return writeAll(fd_, piece);
    }

    bool finish() const { return written_ == length_ || ::ftruncate(fd_, static_cast<off_t>(length_)) == 0; }
    bool discard() const { return ::ftruncate(fd_, 0) == 0; }

private:
    int fd_;
    std::uint64_t length_ = 0;   // what the copy holds so far, holes included
    std::uint64_t written_ = 0;  // where the last write ended
};

// Copied as it stands: kept raw, or no data at all.
bool storedAsItStands(const PackageFile& file) { return file.dataLength == 0 || file.storedUncompressed; }

// What the file's copy comes to by the record's own word.
std::uint64_t originalLength(const PackageFile& file) {
    return storedAsItStands(file) ? file.dataLength : file.inflatedLength;
}

std::uint64_t originalLengthOf(const std::vector<PackageFile>& files) {
    std::uint64_t sum = 0;
    for (const PackageFile& file : files) sum += originalLength(file);
    return sum;
}

// The names each copy gets: a bare name the first time it is seen (letters compared without case), a
// numbered form of it after that. What could not be cleared from the folder is known too.
class CopyNames {
public:
    explicit CopyNames(const fs::path& folder) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code typeError;
            const bool isFolder = it->symlink_status(typeError).type() == fs::file_type::directory;
            leftOver_.emplace(upperAscii(it->path().filename().string()), isFolder ? EISDIR : EACCES);
        }
    }

    // Each bare name goes on from the number its last copy took, as every number before it stays taken:
    // a name repeated n times costs n steps, not n * n.
    std::string nameFor(const std::string& bareName) {
        const std::string upper = upperAscii(bareName);
        if (taken_.insert(upper).second) return bareName;
        std::size_t& number = nextNumber_.try_emplace(upper, kFirstCopyNumber).first->second;
        std::string name;
        do name = numberedCopyName(bareName, number++);
        while (!taken_.insert(upperAscii(name)).second);
        return name;
    }

    // The reason a copy cannot stand under `name`: a folder or a file that the clearing left there.
    std::optional<int> blockedBy(const std::string& name) const {
        auto found = leftOver_.find(upperAscii(name));
        if (found == leftOver_.end()) return std::nullopt;
        return found->second;
    }

private:
    std::unordered_set<std::string> taken_;
    std::unordered_map<std::string, std::size_t> nextNumber_;
    std::unordered_map<std::string, int> leftOver_;
};

// What writing one copy gave: a status text for it, or the error that ends the open there.
struct CopyResult {
    std::optional<std::string> report;
    std::optional<platform::Error> stop;
    bool written = false;
};

// Files are inflated and written side by side, each stream on its own; what the open reports is then
// put together in package order, exactly as one file after the other would have given it.
class CopyWriter {
public:
    CopyWriter(const CheckedBytes& package, const PackageContents& contents, const fs::path& folder,
               const FreeSpace& freeSpace)
        : package_(package), contents_(contents), folder_(folder), freeSpace_(freeSpace), names_(folder),
          folderFd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
          writingPrefix_(kWritingPrefix + std::to_string(::getpid()) + "-") {}

    TemporaryCopiesOutcome run() {
        outcome_.openMark = newOpenMark();
        markFolder(folder_, outcome_.openMark);
        const auto& files = contents_.files;
        // A small package may claim far more than the disk holds; then no copy is begun.
        const std::uint64_t needed = originalLengthOf(files);
        if (const auto available = freeSpace_(folder_); available && needed > *available) {
            takeReaderReportsUpTo(0);
            outcome_.reports.push_back(reports::space(needed, *available));
            return std::move(outcome_);
        }
        outcome_.copyNames.reserve(files.size());
        for (const PackageFile& file : files) outcome_.copyNames.push_back(names_.nameFor(platform::bareName(file.listText)));
        results_.resize(files.size());
        writeAllCopies();

        for (std::size_t index = 0; index < files.size(); ++index) {
            takeReaderReportsUpTo(index);
            if (results_[index].report) outcome_.reports.push_back(std::move(*results_[index].report));
            if (results_[index].stop) {
                forgetCopiesAfter(index);
                outcome_.filesListed = index + 1;
                outcome_.copyNames.resize(index + 1);
                outcome_.stop = std::move(results_[index].stop);
                return std::move(outcome_);
            }
        }
        takeReaderReportsUpTo(std::numeric_limits<std::size_t>::max());
        outcome_.filesListed = files.size();
        return std::move(outcome_);
    }

private:
    void writeAllCopies() {
        const std::size_t count = contents_.files.size();
        const std::size_t writers = std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()),
                                                           kMostWriters, count});
        std::vector<std::thread> helpers;
        for (std::size_t helper = 1; helper < writers; ++helper) helpers.emplace_back([this] { writeCopies(); });
        writeCopies();
        for (std::thread& helper : helpers) helper.join();
    }

    // Takes the next file not yet taken until none is left, or until a copy before it failed.
    void writeCopies() {
        Inflater inflater;
        std::vector<std::uint8_t> data;
        for (;;) {
            const std::size_t index = next_.fetch_add(1);
            if (index >= results_.size() || index > firstStop_.load()) return;
            CopyResult& result = results_[index];
            try {
                result = writeCopy(contents_.files[index], outcome_.copyNames[index], index, inflater, data);
            } catch (const std::bad_alloc&) {
                result.stop = errorFor(outcome_.copyNames[index], ENOMEM);
            }
            if (result.stop) {
                std::size_t earlier = firstStop_.load();
                while (index < earlier && !firstStop_.compare_exchange_weak(earlier, index)) {
                }
            }
        }
    }

    // The open ends at a copy that could not be created; copies after it, written meanwhile, go again.
    void forgetCopiesAfter(std::size_t index) {
        for (std::size_t later = index + 1; later < results_.size(); ++later)
            if (results_[later].written) ::unlinkat(folderFd_.get(), outcome_.copyNames[later].c_str(), 0);
    }

    void takeReaderReportsUpTo(std::size_t filesBefore) {
        const auto& reports = contents_.reports;
        for (; nextReport_ < reports.size() && reports[nextReport_].filesBefore <= filesBefore; ++nextReport_)
            outcome_.reports.push_back(reports[nextReport_].text);
    }

    platform::Error errorFor(const std::string& name, int code) const {
        return platform::Error{(folder_ / name).string(), std::generic_category().message(code)};
    }

    // Written under a temporary name and renamed into place, so a copy that stands under its name is
    // whole: Glimra takes the copies as soon as they stand.
    CopyResult writeCopy(const PackageFile& file, const std::string& name, std::size_t index, Inflater& inflater,
                         std::vector<std::uint8_t>& buffer) const {
        CopyResult result;
        if (folderFd_.get() < 0) return {std::nullopt, errorFor(name, EBADF)};
        if (auto blocked = names_.blockedBy(name)) return {std::nullopt, errorFor(name, *blocked)};
        const std::string writing = writingPrefix_ + std::to_string(index);
        Descriptor copy(::openat(folderFd_.get(), writing.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 0666));
        if (copy.get() < 0) return {std::nullopt, errorFor(name, errno)};
        const bool done = fill(copy.get(), file, inflater, buffer, result.report) && copy.close() &&
                          ::renameat(folderFd_.get(), writing.c_str(), folderFd_.get(), name.c_str()) == 0;
        if (!done) {
            const int code = errno;
            ::unlinkat(folderFd_.get(), writing.c_str(), 0);
            return {std::nullopt, errorFor(name, code)};
        }
        result.written = true;
        return result;
    }

    // The copy's bytes; false when writing them failed (errno says why).
    bool fill(int fd, const PackageFile& file, Inflater& inflater, std::vector<std::uint8_t>& buffer,
              std::optional<std::string>& report) const {
        CopySink sink(fd);
        if (storedAsItStands(file)) return copyStored(file, sink, buffer) && sink.finish();
        const auto data = package_.data(file.dataOffset, file.dataLength, buffer);
        const InflateStatus status =
            inflater.run(data, file.inflatedLength, [&sink](std::span<const std::uint8_t> piece) { return sink.put(piece); });
        if (status == InflateStatus::SinkFailed) return false;
        report = reports::inflating(status, file.listText);
        return status == InflateStatus::Failed ? sink.discard() : sink.finish();
    }

    // Piece by piece; a package cut short meanwhile gives a copy of what is left.
    bool copyStored(const PackageFile& file, CopySink& sink, std::vector<std::uint8_t>& buffer) const {
        for (std::uint64_t done = 0; done < file.dataLength;) {
            const std::uint64_t length = std::min<std::uint64_t>(kStoredPieceSize, file.dataLength - done);
            const auto piece = package_.data(file.dataOffset + done, length, buffer);
            if (!sink.put(piece)) return false;
            if (piece.size() < length) return true;
            done += length;
        }
        return true;
    }

    const CheckedBytes& package_;
    const PackageContents& contents_;
    const fs::path& folder_;
    const FreeSpace& freeSpace_;
    CopyNames names_;
    Descriptor folderFd_;
    const std::string writingPrefix_;
    TemporaryCopiesOutcome outcome_;
    std::vector<CopyResult> results_;
    std::atomic<std::size_t> next_ = 0;
    std::atomic<std::size_t> firstStop_ = std::numeric_limits<std::size_t>::max();
    std::size_t nextReport_ = 0;
};

// Windows enters a sub-folder only when it carries the folder attribute alone: no hidden, read-only or
// link one. Here a hidden folder is one whose name begins with ".".
bool isPlainFolder(const fs::directory_entry& entry) {
    struct stat info {};
    return ::lstat(entry.path().c_str(), &info) == 0 && S_ISDIR(info.st_mode) && !isReadOnly(info.st_mode) &&
           !entry.path().filename().string().starts_with('.');
}

// A file or a link, deleted unless it is a read-only file; a folder stays.
void deleteUnlessKept(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return;
    if (!S_ISLNK(info.st_mode) && isReadOnly(info.st_mode)) return;
    ::unlink(path.c_str());
}

}  // namespace

std::string numberedCopyName(const std::string& bareName, std::size_t number) {
    const std::size_t dot = bareName.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string_view name(bareName);
    const std::string_view stem = hasExtension ? name.substr(0, dot) : name;
    const std::string_view extension = hasExtension ? name.substr(dot) : std::string_view();
    return std::string(stem) + "~" + std::to_string(number) + std::string(extension);
}

std::string distinctCopyName(const std::string& bareName, const std::function<bool(const std::string&)>& taken) {
    std::string name = bareName;
    for (std::size_t number = kFirstCopyNumber; taken(name); ++number) name = numberedCopyName(bareName, number);
    return name;
}

fs::path temporaryFolderOf(const fs::path& programFolder) {
    return platform::resolveIgnoringCase(programFolder / kTemporaryFolderName);
}

fs::path temporaryFolder() { return temporaryFolderOf(platform::programFolder()); }

std::optional<platform::Error> prepareTemporaryFolder(const fs::path& folder) {
    struct stat info {};
    const bool present = ::lstat(folder.c_str(), &info) == 0;
    if (present && S_ISDIR(info.st_mode)) {
        ClearFolderFiles(folder);
        return std::nullopt;
    }
    // The link goes, never what it leads to; a real folder takes its place.
    if ((!present || !S_ISLNK(info.st_mode) || ::unlink(folder.c_str()) == 0) && ::mkdir(folder.c_str(), 0777) == 0)
        return std::nullopt;
    return platform::Error{folder.string(), std::generic_category().message(errno)};
}

void ClearFolderFiles(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    for (const auto& entry : entries)
        if (isPlainFolder(entry)) ClearFolderFiles(entry.path());
    for (const auto& entry : entries) deleteUnlessKept(entry.path());
}

std::optional<std::uint64_t> freeSpaceOf(const fs::path& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

TemporaryCopiesOutcome writeTemporaryCopies(std::span<const std::uint8_t> package, const PackageContents& contents,
                                            const fs::path& folder, const FreeSpace& freeSpace) {
    return writeTemporaryCopies(CheckedBytes(package), contents, folder, freeSpace);
}

TemporaryCopiesOutcome writeTemporaryCopies(const CheckedBytes& package, const PackageContents& contents,
                                            const fs::path& folder, const FreeSpace& freeSpace) {
    return CopyWriter(package, contents, folder, freeSpace).run();
}

}  // namespace pakvue
