/*
 * Lays out and writes a package: a fixed-size header, the language table, records, requisites,
 * capabilities and component names, a string area, then the file data. PackageWriter computes
 * every section's size before writing, so each string gets its final offset when placed; data
 * offsets are written relative to the data area and shifted once the strings' size is known.
 * writePackage builds the head once to learn where data starts, streams the file data in order
 * while recording stored lengths, then rebuilds the head and writes it at offset 0 with the CRC.
 */
#include "tools/makesis/core/package_writer.h"

#include "platform/core/ordered_pool.h"
#include "tools/makesis/core/byte_writer.h"
#include "tools/makesis/core/checksum.h"
#include "tools/makesis/core/diagnostic.h"
#include "tools/makesis/core/header_fields.h"
#include "tools/makesis/core/sis_format.h"
#include "tools/makesis/core/source_files.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <utility>

namespace makesis {
namespace {

// Each record starts with one of these type words.
constexpr std::uint32_t recordSingleFile = 0;
constexpr std::uint32_t recordMultiLanguageFile = 1;
constexpr std::uint32_t recordOptions = 2;
constexpr std::size_t optionsBitmapSize = 16;
constexpr std::uint8_t allSelected = 0xFF;
// A leaf expression node is its node word plus two more words: length and pointer for a string, or
// value and 0 for an attribute or number.
constexpr std::size_t leafNodeSize = 12;

constexpr std::uint64_t largest16 = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint64_t largest32 = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void tooLarge() { throw DescriptionError(0, "the package would be larger than 4 GB"); }

// The package stores every list in the reverse of the description's order.
template <class T>
std::vector<T> tableOrder(const std::vector<T>& list) {
    return {list.rbegin(), list.rend()};
}

// The same order without copying the elements (file variants carry their data).
template <class T>
std::vector<const T*> tableOrderOf(const std::vector<T>& list) {
    std::vector<const T*> order;
    for (auto element = list.rbegin(); element != list.rend(); ++element) order.push_back(&*element);
    return order;
}

// Little-endian UTF-16 with no terminator; the length stored beside it counts bytes, so "ab" gives
// 4.
std::vector<std::uint8_t> utf16LeBytes(const Text& text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::uint16_t count16(std::size_t count, const char* what) {
    if (count > largest16) throw DescriptionError(0, std::string("more than 65535 ") + what);
    return static_cast<std::uint16_t>(count);
}

// This must agree with writeExpression and writeCondition. Example: Equal over an attribute and a
// number takes 4 + 12 + 12 = 28 bytes.
std::size_t expressionSize(const Expression& expression) {
    if (expression.operands.empty()) return leafNodeSize;
    std::size_t size = 4;
    for (const Expression& operand : expression.operands) size += expressionSize(operand);
    return size;
}

// A file record is the type, file type and details words (12 bytes) plus length-and-pointer pairs
// for source, destination and MIME (24 bytes), then 12 bytes per variant for stored length, data
// pointer and installed length. For example, two variants take 36 + 24 = 60 bytes. An options
// caption takes 8 bytes per language.
std::size_t recordSize(const Record& record, std::size_t languages) {
    if (const auto* file = std::get_if<FileRecord>(&record)) return 36 + 12 * file->variants.size();
    if (const auto* options = std::get_if<OptionsRecord>(&record))
        return 8 + 8 * languages * options->captions.size() + optionsBitmapSize;
    const auto& condition = std::get<ConditionRecord>(record);
    bool hasExpression = condition.kind == ConditionKind::If || condition.kind == ConditionKind::ElseIf;
    return hasExpression ? 8 + expressionSize(condition.expression) : 4;
}

class PackageWriter {
public:
    // The stored order is the reverse of the description's; these are pointers into
    // package.records, which must not change while the writer lives.
    explicit PackageWriter(const PackageDescription& package) : package_(package) {
        for (auto record = package.records.rbegin(); record != package.records.rend(); ++record)
            stored_.push_back(&*record);
    }

    std::vector<std::uint8_t> run() {
        const std::size_t n = package_.languages.size();
        // Every offset below follows from counts alone. Example with 2 languages: the language
        // table takes 4 bytes after the header, each requisite 12 + 16 = 28 bytes and the
        // component names 16.
        std::uint64_t recordsStart = sis::kHeaderSize + 2 * n;
        std::uint64_t recordsSize = 0;
        for (const Record* record : stored_) recordsSize += recordSize(*record, n);
        std::uint64_t requisitesStart = recordsStart + recordsSize;
        std::uint64_t capabilitiesStart = requisitesStart + package_.requisites.size() * (12 + 8 * n);
        std::uint64_t componentNamesStart = capabilitiesStart + package_.capabilities.size() * 8;
        stringsStart_ = componentNamesStart + 8 * n;
        // Checked before anything is placed, since every string pointer is stringsStart_ plus the
        // string's place in the area.
        if (stringsStart_ > largest32) tooLarge();

        // The header is reserved as zeros and patched by writeHeader once all offsets and counts
        // are known.
        out_.fill(sis::kHeaderSize, 0);
        for (std::uint16_t language : tableOrder(package_.languages)) out_.u16(language);
        for (const Record* record : stored_) writeRecord(*record);
        for (const Requisite& requisite : tableOrder(package_.requisites)) writeRequisite(requisite);
        for (const Capability& capability : tableOrder(package_.capabilities)) {
            out_.u32(static_cast<std::uint32_t>(capability.key));
            out_.u32(static_cast<std::uint32_t>(capability.value));
        }
        writeTexts(tableOrder(package_.names));

        // Data begins right after the strings; each fixup holds an offset from the data area's
        // start and gets codeStart added.
        std::uint64_t codeStart = stringsStart_ + strings_.size();
        if (codeStart + codeSize_ > largest32) tooLarge();
        for (std::size_t fixup : codeFixups_)
            out_.patch32(fixup, out_.read32(fixup) + static_cast<std::uint32_t>(codeStart));
        writeHeader(recordsStart, requisitesStart, capabilitiesStart, componentNamesStart);
        return assemble();
    }

private:
    // A string goes into the string area; the record gets its length in bytes and its pointer. An empty
    // string points at the string cursor.
    void placeString(std::span<const std::uint8_t> bytes) {
        out_.u32(static_cast<std::uint32_t>(bytes.size()));
        out_.u32(static_cast<std::uint32_t>(stringsStart_ + strings_.size()));
        strings_.append(bytes);
        if (stringsStart_ + strings_.size() > largest32) tooLarge();
    }

    void placeText(const Text& text) { placeString(utf16LeBytes(text)); }

    // A per-language list: every length, then every pointer.
    void writeTexts(const std::vector<Text>& texts) {
        std::vector<std::uint32_t> pointers;
        for (const Text& text : texts) {
            std::vector<std::uint8_t> bytes = utf16LeBytes(text);
            out_.u32(static_cast<std::uint32_t>(bytes.size()));
            pointers.push_back(static_cast<std::uint32_t>(stringsStart_ + strings_.size()));
            strings_.append(bytes);
        }
        if (stringsStart_ + strings_.size() > largest32) tooLarge();
        for (std::uint32_t pointer : pointers) out_.u32(pointer);
    }

    // Data pointers are written relative to the code area and moved once its start is known.
    void placeCodePointer(std::size_t length) {
        // Pointers are handed out in the order records and variants are written, which is the
        // order dataOrder stores the data in; if the two orders differed, files would point at
        // each other's data.
        codeFixups_.push_back(out_.size());
        out_.u32(static_cast<std::uint32_t>(codeSize_));
        codeSize_ += length;
    }

    void writeRecord(const Record& record) {
        if (const auto* file = std::get_if<FileRecord>(&record)) return writeFile(*file);
        if (const auto* options = std::get_if<OptionsRecord>(&record)) return writeOptions(*options);
        writeCondition(std::get<ConditionRecord>(record));
    }

    void writeFile(const FileRecord& file) {
        std::vector<const FileVariant*> variants = tableOrderOf(file.variants);
        bool null = file.fileType == FileType::Null;
        out_.u32(file.multiLanguage ? recordMultiLanguageFile : recordSingleFile);
        out_.u32(static_cast<std::uint32_t>(file.fileType));
        out_.u32(file.details);
        // A multi-language line keeps one source name: that of the first variant in table order.
        placeText(null ? Text() : variants.front()->source);
        placeText(file.destination);
        // Lengths, pointers and installed sizes go as three separate runs, each in the same
        // variant order.
        for (const FileVariant* variant : variants) out_.u32(static_cast<std::uint32_t>(variant->storedLength));
        for (const FileVariant* variant : variants) placeCodePointer(variant->storedLength);
        for (const FileVariant* variant : variants) out_.u32(variant->originalLength);
        // The MIME text is stored as its 8-bit bytes; a file without MIME text gets a zero-length
        // entry.
        placeString({reinterpret_cast<const std::uint8_t*>(file.mime.data()), file.mime.size()});
    }

    void writeOptions(const OptionsRecord& options) {
        out_.u32(recordOptions);
        out_.u32(static_cast<std::uint32_t>(options.captions.size()));
        // Both the options and each option's captions are reversed, matching the reversed language
        // table.
        for (const std::vector<Text>& captions : tableOrder(options.captions)) writeTexts(tableOrder(captions));
        out_.fill(optionsBitmapSize, allSelected);
    }

    void writeCondition(const ConditionRecord& condition) {
        out_.u32(static_cast<std::uint32_t>(condition.kind));
        // ELSE and ENDIF are the kind word alone, the 4 bytes recordSize expects.
        if (condition.kind != ConditionKind::If && condition.kind != ConditionKind::ElseIf) return;
        // The size word counts the expression's bytes, not itself.
        out_.u32(static_cast<std::uint32_t>(expressionSize(condition.expression)));
        writeExpression(condition.expression);
    }

    // Prefix order; the unused second word of attribute and number nodes is 0.
    void writeExpression(const Expression& expression) {
        out_.u32(static_cast<std::uint32_t>(expression.node));
        switch (expression.node) {
        case ExpressionNode::String: placeText(expression.string); return;
        case ExpressionNode::Attribute:
        case ExpressionNode::Number:
            out_.u32(static_cast<std::uint32_t>(expression.value));
            out_.u32(0);
            return;
        default:
            for (const Expression& operand : expression.operands) writeExpression(operand);
        }
    }

    void writeRequisite(const Requisite& requisite) {
        out_.u32(requisite.uid);
        out_.u16(requisite.major);
        out_.u16(requisite.minor);
        out_.u32(requisite.variant);
        writeTexts(tableOrder(requisite.names));
    }

    void writeHeader(std::uint64_t recordsStart, std::uint64_t requisitesStart, std::uint64_t capabilitiesStart,
                     std::uint64_t componentNamesStart) {
        namespace at = sis::header;
        // The UID checksum and the header CRC are patched in last.
        const auto put16 = [this](std::size_t offset, std::uint64_t value) {
            out_.patch16(offset, static_cast<std::uint16_t>(value));
        };
        const auto put32 = [this](std::size_t offset, std::uint64_t value) {
            out_.patch32(offset, static_cast<std::uint32_t>(value));
        };
        put32(at::kUid1, package_.uid);
        put32(at::kUid2, sis::kUid2Unicode);
        put32(at::kUid3, sis::kUid3Package);
        // count16 throws when a count does not fit in 16 bits instead of letting it wrap.
        put16(at::kLanguageCount, count16(package_.languages.size(), "languages"));
        put16(at::kRecordCount, count16(stored_.size(), "records"));
        put16(at::kRequisiteCount, count16(package_.requisites.size(), "requisites"));
        put16(at::kInstallationLanguage, 0);  // filled in by the installer
        put16(at::kInstallationFiles, 0);     // filled in by the installer
        // The drive comes from the stored order, while the space comes from the description's own
        // order, which is installation order.
        put16(at::kInstallationDrive, installationDrive(stored_));
        put16(at::kCapabilityCount, count16(package_.capabilities.size(), "capabilities"));
        put32(at::kInstallerVersion, sis::kInstallerVersion);
        // The Unicode flag is set whatever flags the description holds.
        put16(at::kOptions, package_.flags | sis::kOptionUnicode);
        put16(at::kType, static_cast<std::uint16_t>(package_.type));
        put16(at::kMajorVersion, package_.major);
        put16(at::kMinorVersion, package_.minor);
        put32(at::kBuild, package_.build);
        put32(at::kLanguagesOffset, sis::kHeaderSize);
        put32(at::kRecordsOffset, recordsStart);
        put32(at::kRequisitesOffset, requisitesStart);
        put32(at::kCertificatesOffset, 0);  // no certificates
        put32(at::kComponentNamesOffset, componentNamesStart);
        put32(at::kSignatureOffset, 0);  // no signature
        put32(at::kCapabilitiesOffset, capabilitiesStart);
        put32(at::kInstalledSpace, 0);  // filled in by the installer
        put32(at::kMaximumInstalledSpace, maximumInstalledSpace(package_.records));
    }

    std::vector<std::uint8_t> assemble() {
        std::vector<std::uint8_t>& bytes = out_.bytes();
        // The string area follows the tables directly; the file data is not part of this buffer.
        bytes.insert(bytes.end(), strings_.bytes().begin(), strings_.bytes().end());
        // Taken over the header's first 12 bytes, after writeHeader has patched them.
        out_.patch32(sis::header::kUidChecksum, uidChecksum(std::span<const std::uint8_t, 12>(bytes.data(), 12)));
        return std::move(bytes);
    }

    const PackageDescription& package_;
    std::vector<const Record*> stored_;
    ByteWriter out_;
    ByteWriter strings_;
    std::uint64_t stringsStart_ = 0;
    std::vector<std::size_t> codeFixups_;
    std::uint64_t codeSize_ = 0;
};

// Every file variant in the order its data is stored: records and variants in table order.
std::vector<std::pair<const FileRecord*, FileVariant*>> dataOrder(PackageDescription& package) {
    std::vector<std::pair<const FileRecord*, FileVariant*>> order;
    for (auto record = package.records.rbegin(); record != package.records.rend(); ++record) {
        auto* file = std::get_if<FileRecord>(&*record);
        if (!file) continue;
        for (auto variant = file->variants.rbegin(); variant != file->variants.rend(); ++variant) {
            if (file->fileType != FileType::Null) order.emplace_back(file, &*variant);
        }
    }
    return order;
}

}  // namespace

std::vector<std::uint8_t> writePackageHead(const PackageDescription& package) { return PackageWriter(package).run(); }

// The head's size does not depend on the data's lengths, so the data is written first, each file as
// soon as it and those before it are ready, and the head, now complete, last.
void writePackage(PackageDescription& package, platform::AtomicFile& out) {
    // This first head is built only for its size, which depends on counts and string lengths and
    // not on stored lengths, so the data can start here before those lengths are known.
    const std::uint64_t dataStart = writePackageHead(package).size();
    const bool compress = !(package.flags & sis::kOptionNoCompress);
    auto order = dataOrder(package);
    std::uint64_t at = dataStart;
    std::uint16_t dataCrc = 0;
    // Each stream's CRC is taken beside it, and joined to the rest in order.
    struct Stored {
        std::vector<std::uint8_t> data;
        std::uint16_t crc = 0;
    };
    platform::makeInOrder<Stored>(
        order.size(),
        [&](std::size_t index) {
            // Runs on worker threads, and each piece's CRC is computed there too, so only the
            // combine step runs in order.
            Stored stored{storedData(*order[index].first, *order[index].second, compress)};
            stored.crc = crc16(stored.data);
            return stored;
        },
        [&](std::size_t index, Stored&& stored) {
            // A file that would push the data past 4 GB stops the whole package.
            if (at + stored.data.size() > largest32) tooLarge();
            // The stored length is known only now; the second head picks it up for the record's
            // length and the later data pointers.
            order[index].second->storedLength = stored.data.size();
            out.writeAt(at, stored.data);
            dataCrc = crc16Combine(dataCrc, stored.crc, stored.data.size());
            at += stored.data.size();
            // A failed write stops any further hand-overs.
            return !out.failure();
        });
    std::vector<std::uint8_t> head = writePackageHead(package);
    // crc16Combine joins the header's CRC with the data's as if one CRC were taken over both,
    // which is why it needs the data's length.
    std::uint16_t crc = crc16Combine(headerCrc(head), dataCrc, at - dataStart);
    // The CRC is stored low byte first.
    head[sis::header::kCrc] = static_cast<std::uint8_t>(crc);
    head[sis::header::kCrc + 1] = static_cast<std::uint8_t>(crc >> 8);
    out.writeAt(0, head);
}

}  // namespace makesis
