/*
 * Finds each file record's sources on disk, checks embedded packages, and reads sources into the
 * bytes the package stores. locateSources has to run first: it fills each variant's path, and
 * openSource opens that path for checkComponents and storedData. Both walks here skip records of
 * type Null, so those variants are never located or checked. All reading goes through readPieces,
 * which counts bytes in 1 MB pieces and throws once past 4 GB. storedData either streams the
 * pieces into a deflater or gathers the whole file when text must be converted or the data is
 * stored uncompressed.
 */
#include "tools/makesis/core/source_files.h"

#include "platform/core/bounded_read.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "tools/makesis/core/compression.h"
#include "tools/makesis/core/diagnostic.h"
#include "tools/makesis/core/text_encoding.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace makesis {
namespace {

namespace fs = std::filesystem;

// Offset of the embedded package's own maximum installed space, the same value as
// sis::header::kMaximumInstalledSpace.
constexpr std::size_t maximumSpaceOffset = 0x50;  // an embedded package's own maximum installed space
// Only the first 0x54 bytes of a component are read: its UID at 0 and the 4-byte space field that
// ends this head.
constexpr std::size_t componentHeadSize = maximumSpaceOffset + 4;
// 1,048,576 bytes per fread, and the most a streamed file holds in memory at once.
constexpr std::size_t readPieceSize = 1 << 20;
// 4,294,967,295: originalLength is 32 bits, so no longer length can be recorded.
constexpr std::uint64_t largestFile = std::numeric_limits<std::uint32_t>::max();

// Reads four bytes as little-endian, so bytes 19 04 00 10 give 0x10000419; the caller must keep
// offset + 4 within the span.
std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Gives "0x" and eight upper-case digits, 11 bytes with the NUL, which fits the 16-byte buffer.
std::string hex8(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string quotedName(const Text& text) { return "\"" + utf8FromUtf16(text) + "\""; }

// Always throws, and the error carries the record's line so the user sees which description line
// named the file.
[[noreturn]] void cannotRead(const FileRecord& record, const FileVariant& variant, const std::string& reason) {
    throw DescriptionError(record.line, "cannot read " + quotedName(variant.source) + ": " + reason);
}

[[noreturn]] void tooLarge(const FileRecord& record, const FileVariant& variant) {
    throw DescriptionError(record.line, "file " + quotedName(variant.source) + " is larger than 4 GB");
}

// Lets the unique_ptr close the file on every exit, including the throws from tooLarge and
// cannotRead in the middle of a read.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens variant.path, which is empty until locateVariant has run; fopen's errno becomes the
// reason.
OpenFile openSource(const FileRecord& record, const FileVariant& variant) {
    OpenFile file(std::fopen(variant.path.c_str(), "rb"));
    if (!file) cannotRead(record, variant, std::strerror(errno));
    return file;
}

// Hands the file to `take` piece by piece; returns its length. A file that grows past 4 GB while it is
// read is refused there, so the reading stays bounded.
template <class Take>
std::uint64_t readPieces(const FileRecord& record, const FileVariant& variant, Take&& take) {
    OpenFile file = openSource(record, variant);
    std::vector<std::uint8_t> piece(readPieceSize);
    std::uint64_t total = 0;
    std::size_t got = 0;
    while ((got = std::fread(piece.data(), 1, piece.size(), file.get())) > 0) {
        total += got;
        // The check follows the addition, so a file of exactly 4,294,967,295 bytes passes, while
        // one more byte throws before `take` sees that piece.
        if (total > largestFile) tooLarge(record, variant);
        take(std::span<const std::uint8_t>(piece).first(got));
    }
    // fread returns 0 both at the end and on an error; ferror tells the two apart.
    if (std::ferror(file.get())) cannotRead(record, variant, std::strerror(errno));
    return total;
}

// Holds the whole file in memory, which is needed only for text conversion or uncompressed
// storage.
std::vector<std::uint8_t> wholeFile(const FileRecord& record, const FileVariant& variant) {
    std::vector<std::uint8_t> data;
    readPieces(record, variant, [&](std::span<const std::uint8_t> piece) { data.insert(data.end(), piece.begin(), piece.end()); });
    return data;
}

void checkComponent(const FileRecord& record, FileVariant& variant) {
    std::array<std::uint8_t, componentHeadSize> head{};
    OpenFile file = openSource(record, variant);
    // A short read is allowed: only the UID is required, and the space field is optional.
    std::size_t got = std::fread(head.data(), 1, head.size(), file.get());
    if (std::ferror(file.get())) cannotRead(record, variant, std::strerror(errno));
    if (got < 4)
        throw DescriptionError(record.line, "component " + quotedName(variant.source) + " is not an installation package");
    std::uint32_t uid = littleEndian32(head, 0);
    if (uid != record.details)
        throw DescriptionError(record.line, "component " + quotedName(variant.source) + " has UID " + hex8(uid) +
                                                ", not " + hex8(record.details) + " as its line says");
    // The space is taken only when all 84 bytes were read; a component of 4 to 83 bytes leaves
    // componentSpace as it was.
    if (got == componentHeadSize) variant.componentSpace = littleEndian32(head, maximumSpaceOffset);
}

void locateVariant(const FileRecord& record, FileVariant& variant, const fs::path& searchFolder) {
    auto path = findSource(variant.source, searchFolder);
    if (!path) throw DescriptionError(record.line, "file not found: " + quotedName(variant.source));
    struct stat info {};
    if (::stat(path->c_str(), &info) != 0) cannotRead(record, variant, std::strerror(errno));
    // A folder is tested before the general non-regular case so that it gets its own message.
    if (S_ISDIR(info.st_mode)) cannotRead(record, variant, "it is a folder");
    if (!S_ISREG(info.st_mode)) cannotRead(record, variant, platform::kNotARegularFileReason);
    // Refused here, before any reading; readPieces checks again in case the file grows meanwhile.
    if (static_cast<std::uint64_t>(info.st_size) > largestFile) tooLarge(record, variant);
    // The path is set only once every check has passed.
    variant.path = *path;
}

// Visits the variants of file records whose type is not Null, in record order.
template <class Visit>
void forEachSourceVariant(PackageDescription& package, Visit&& visit) {
    for (Record& record : package.records) {
        auto* file = std::get_if<FileRecord>(&record);
        if (!file || file->fileType == FileType::Null) continue;
        for (FileVariant& variant : file->variants) visit(*file, variant);
    }
}

}  // namespace

// An empty name finds nothing; an absolute path is tried only as it is. A relative one, such as
// "a.txt" with search folder "/src", tries "/src/a.txt" and then "a.txt" in the current folder,
// ignoring case each time.
std::optional<fs::path> findSource(const Text& written, const fs::path& searchFolder) {
    if (written.empty()) return std::nullopt;
    fs::path local = platform::localPath(utf8FromUtf16(written));
    if (local.is_absolute()) return platform::findIgnoringCase(local);
    if (!searchFolder.empty()) {
        if (auto found = platform::findIgnoringCase(searchFolder / local)) return found;
    }
    return platform::findIgnoringCase(local);
}

void locateSources(PackageDescription& package, const fs::path& searchFolder) {
    forEachSourceVariant(package, [&](const FileRecord& record, FileVariant& variant) {
        locateVariant(record, variant, searchFolder);
    });
}

// Only records of type Component are read; all other variants are left untouched.
void checkComponents(PackageDescription& package) {
    forEachSourceVariant(package, [](const FileRecord& record, FileVariant& variant) {
        if (record.fileType == FileType::Component) checkComponent(record, variant);
    });
}

// A plain file is deflated piece by piece as it is read: no copy of the whole file is held, and the
// stream is the same as that of the whole file compressed at once.
std::vector<std::uint8_t> storedData(const FileRecord& record, FileVariant& variant, bool compress) {
    // Text needs every byte for mark detection and conversion, and uncompressed output returns the
    // data itself, so either case reads the whole file.
    bool wholeNeeded = !compress || record.fileType == FileType::DisplayText;
    if (!wholeNeeded) {
        ZlibStream stream;
        // readPieces has already thrown for anything above 4,294,967,295, so the cast keeps the
        // full count.
        variant.originalLength = static_cast<std::uint32_t>(
            readPieces(record, variant, [&](std::span<const std::uint8_t> piece) { stream.add(piece); }));
        return stream.finish();
    }
    std::vector<std::uint8_t> data = wholeFile(record, variant);
    if (record.fileType == FileType::DisplayText) data = textAsUtf16Le(data);
    // Conversion can roughly double a single-byte text, so a 3,000,000,000-byte file would become
    // about 6,000,000,000 bytes; the limit is therefore checked again after conversion.
    if (data.size() > largestFile) tooLarge(record, variant);
    // The length after conversion, which is the size installed rather than the size of the source.
    variant.originalLength = static_cast<std::uint32_t>(data.size());
    return compress ? zlibCompress(data) : data;
}

}  // namespace makesis
