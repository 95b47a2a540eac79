#include "tools/makesis/core/source_files.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "tools/makesis/core/compression.h"
#include "tools/makesis/core/diagnostic.h"
#include "tools/makesis/core/text_encoding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace makesis {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t maximumSpaceOffset = 0x50;  // an embedded package's own maximum installed space
constexpr std::size_t readPieceSize = 1 << 20;

std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::string hex8(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string quotedName(const Text& text) { return "\"" + utf8FromUtf16(text) + "\""; }

void checkComponent(const FileRecord& record, FileVariant& variant, std::span<const std::uint8_t> data) {
    if (data.size() < 4)
        throw DescriptionError(record.line, "component " + quotedName(variant.source) + " is not an installation package");
    std::uint32_t uid = littleEndian32(data, 0);
    if (uid != record.details)
        throw DescriptionError(record.line, "component " + quotedName(variant.source) + " has UID " + hex8(uid) +
                                                ", not " + hex8(record.details) + " as its line says");
    if (data.size() >= maximumSpaceOffset + 4) variant.componentSpace = littleEndian32(data, maximumSpaceOffset);
}

[[noreturn]] void cannotRead(const FileRecord& record, const FileVariant& variant, const std::string& reason) {
    throw DescriptionError(record.line, "cannot read " + quotedName(variant.source) + ": " + reason);
}

// A plain file is deflated piece by piece as it is read: no copy of the whole file is held, and the
// stream is the same as that of the whole file compressed at once.
void streamCompressed(const FileRecord& record, FileVariant& variant, const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) cannotRead(record, variant, std::strerror(errno));
    ZlibStream stream;
    std::vector<std::uint8_t> piece(readPieceSize);
    std::uint64_t total = 0;
    std::size_t got = 0;
    while ((got = std::fread(piece.data(), 1, piece.size(), file)) > 0) {
        stream.add(std::span<const std::uint8_t>(piece).first(got));
        total += got;
    }
    bool failed = std::ferror(file) != 0;
    int error = errno;
    std::fclose(file);
    if (failed) cannotRead(record, variant, std::strerror(error));
    if (total > std::numeric_limits<std::uint32_t>::max())
        throw DescriptionError(record.line, "file " + quotedName(variant.source) + " is larger than 4 GB");
    variant.originalLength = static_cast<std::uint32_t>(total);
    variant.stored = stream.finish();
}

void loadVariant(const FileRecord& record, FileVariant& variant, const fs::path& searchFolder, bool compress) {
    auto path = findSource(variant.source, searchFolder);
    if (!path) throw DescriptionError(record.line, "file not found: " + quotedName(variant.source));
    if (platform::folderExists(*path)) cannotRead(record, variant, "it is a folder");
    bool wholeNeeded = record.fileType == FileType::DisplayText || record.fileType == FileType::Component;
    if (compress && !wholeNeeded) return streamCompressed(record, variant, *path);
    auto read = platform::readWholeFile(*path);
    if (!read) cannotRead(record, variant, read.error().reason);
    std::vector<std::uint8_t> data = std::move(*read);
    if (record.fileType == FileType::DisplayText) data = textAsUtf16Le(data);
    if (record.fileType == FileType::Component) checkComponent(record, variant, data);
    if (data.size() > std::numeric_limits<std::uint32_t>::max())
        throw DescriptionError(record.line, "file " + quotedName(variant.source) + " is larger than 4 GB");
    variant.originalLength = static_cast<std::uint32_t>(data.size());
    variant.stored = compress ? zlibCompress(data) : std::move(data);
}

}  // namespace

std::optional<fs::path> findSource(const Text& written, const fs::path& searchFolder) {
    if (written.empty()) return std::nullopt;
    fs::path local = platform::localPath(utf8FromUtf16(written));
    if (local.is_absolute()) return platform::findIgnoringCase(local);
    if (!searchFolder.empty()) {
        if (auto found = platform::findIgnoringCase(searchFolder / local)) return found;
    }
    return platform::findIgnoringCase(local);
}

void loadSources(PackageDescription& package, const fs::path& searchFolder) {
    bool compress = !(package.flags & flagNoCompress);
    for (Record& record : package.records) {
        auto* file = std::get_if<FileRecord>(&record);
        if (!file || file->fileType == FileType::Null) continue;
        for (FileVariant& variant : file->variants) loadVariant(*file, variant, searchFolder, compress);
    }
}

}  // namespace makesis
