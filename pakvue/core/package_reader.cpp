/*
 * Checks the size and the package UID, fills the header texts from fixed header fields, then reads
 * the first language's package name and walks the file records in order. Every read goes through
 * CheckedBytes, whose optional results turn an out-of-range field into a report instead of a read
 * past the end. RecordWalk appends listed files and reports to one PackageContents and stamps each
 * report with the number of files listed so far, so later output can merge them with per-file
 * results in package order. Some faults skip one record and the walk goes on; others end the walk,
 * keeping what was already listed.
 */
#include "pakvue/core/package_reader.h"

#include "pakvue/core/checked_bytes.h"
#include "pakvue/core/hex_code_to_char.h"
#include "pakvue/core/hex_text.h"
#include "pakvue/core/reader_reports.h"
#include "pakvue/core/safe_file_name.h"
#include "platform/core/paths.h"
#include "tools/makesis/core/sis_format.h"

#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace pakvue {

namespace {

namespace header = sis::header;

// Anything shorter fails the format check in readPackage and yields nullopt before any record is
// looked at.
constexpr std::size_t kMinimumPackageSize = 64;
// A destination longer than this many bytes ends the walk with a caption report, even when its
// range lies inside the package.
constexpr std::uint32_t kMaximumDestinationLength = 256;
constexpr char kFirstCharacterLimit = 14;

// Record kinds as read from each record's first 4-byte field.
enum RecordKind : std::uint32_t { kSimpleFile = 0, kMultipleLanguageFile = 1, kOptions = 2, kIf = 3, kElseIf = 4 };

std::string minorVersionText(std::uint16_t minor) {
    std::string text = std::to_string(minor);
    // Pads a single digit with a leading zero: 5 gives "05", while 12 and 100 stay as they are.
    return text.size() == 1 ? "0" + text : text;
}

// Converts names unit by unit; a package repeats few distinct units, so each is converted once.
class NameDecoder {
public:
    // Reads little-endian 16-bit units, and an odd trailing byte is dropped. Each new unit is
    // formatted as four upper-case hex digits (0x00E9 as "00E9") and converted once by
    // HexCodeToChar; later repeats reuse the cached text.
    std::string decode(std::span<const std::uint8_t> bytes) {
        std::string text;
        for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
            auto unit = static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
            auto [known, inserted] = units_.try_emplace(unit);
            if (inserted) {
                char code[8];
                std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(unit));
                known->second = HexCodeToChar(code);
            }
            text += known->second;
        }
        return text;
    }

private:
    std::unordered_map<char16_t, std::string> units_;
};

// The name is a list item only when its bare name can name a file of the temporary folder and it begins
// with a printable code.
bool isListableName(const std::string& name) {
    // The first byte is compared unsigned, so UTF-8 lead bytes (0x80 and up) pass and only codes 0
    // to 13 are refused.
    return isSafeFileName(platform::bareName(name)) && static_cast<unsigned char>(name.front()) >= kFirstCharacterLimit;
}

class RecordWalk {
public:
    // The language count and the no-compress option are read once. An unreadable header field
    // counts as 0, so a missing count means no languages and a missing option word means
    // compressed data for every file.
    RecordWalk(const CheckedBytes& bytes, PackageContents& contents)
        : bytes_(bytes), contents_(contents), languageCount_(bytes.u16(header::kLanguageCount).value_or(0)),
          storedUncompressed_((bytes.u16(header::kOptions).value_or(0) & sis::kOptionNoCompress) != 0) {}

    void readPackageName() {
        constexpr std::uint64_t tableAt = header::kComponentNamesOffset;
        auto tableOffset = bytes_.u32(tableAt);
        if (!tableOffset) return report(reports::packageName(tableAt, 4));
        // No languages means no name, and no report either.
        if (languageCount_ == 0) return;
        std::uint64_t lengthAt = *tableOffset;
        // The table holds one 4-byte length per language, then one 4-byte offset per language, and
        // only the first of each is read: with 2 languages and the table at 0x100, the length is
        // at 0x100 and the offset at 0x108.
        std::uint64_t offsetAt = lengthAt + 4ull * languageCount_;
        auto length = bytes_.u32(lengthAt);
        if (!length) return report(reports::packageName(lengthAt, 4));
        auto offset = bytes_.u32(offsetAt);
        if (!offset) return report(reports::packageName(offsetAt, 4));
        auto text = bytes_.range(*offset, *length);
        if (!text) return report(reports::packageName(*offset, *length));
        contents_.header.name = names_.decode(*text);
    }

    void walk() {
        // An unreadable records offset or count counts as 0. The loop stops at the first step that
        // returns nullopt, keeping what was listed.
        std::uint64_t position = bytes_.u32(header::kRecordsOffset).value_or(0);
        const std::uint16_t count = bytes_.u16(header::kRecordCount).value_or(0);
        for (std::uint16_t index = 0; index < count; ++index) {
            auto next = step(position);
            if (!next) return;
            position = *next;
        }
    }

private:
    // The position of the next record, or nullopt when the walk ends here.
    std::optional<std::uint64_t> step(std::uint64_t position) {
        auto kind = bytes_.u32(position);
        if (!kind) return endWith(reports::record(listed(), position));
        switch (*kind) {
        case kSimpleFile:
        case kMultipleLanguageFile:
            return fileRecord(position, *kind);
        case kOptions: {
            auto optionCount = bytes_.u32(position + 4);
            if (!optionCount) return endWith(reports::record(listed(), position));
            // Skips the whole options record: 3 options in 2 languages give 24 + 8 * 3 * 2 = 72
            // bytes. The product is taken in 64 bits, so 32-bit counts cannot overflow it.
            return position + 24 + 8ull * *optionCount * languageCount_;
        }
        case kIf:
        case kElseIf: {
            auto expressionSize = bytes_.u32(position + 4);
            if (!expressionSize) return endWith(reports::record(listed(), position));
            // Skips the condition's 8 leading bytes and its expression.
            return position + 8 + *expressionSize;
        }
        default:
            // Any other kind is stepped over as a bare 4-byte record.
            return position + 4;
        }
    }

    std::optional<std::uint64_t> fileRecord(std::uint64_t position, std::uint32_t kind) {
        const bool multipleLanguages = kind == kMultipleLanguageFile;
        // A single-language record is 48 bytes, and a multiple-language one is 36 plus 12 per
        // language, so 60 bytes for 2 languages. Most faults below still return `next`, so one bad
        // record is skipped without ending the walk.
        const std::uint64_t next = position + (multipleLanguages ? 36 + 12ull * languageCount_ : 48);
        if (multipleLanguages && languageCount_ == 0) {
            report(reports::languages(listed(), position));
            return next;
        }
        const std::uint64_t variants = multipleLanguages ? languageCount_ : 1;
        auto field = [&](std::uint64_t offset) { return bytes_.u32(position + offset); };
        // Lengths, offsets and inflated lengths are arrays of one entry per variant, and only the
        // first of each is read. For 2 languages the data length is at 28, the data offset at 36
        // and the inflated length at 44; for a single file they are at 28, 32 and 36.
        auto fileType = field(4), details = field(8), sourceLength = field(12), sourceOffset = field(16),
             destinationLength = field(20), destinationOffset = field(24), dataLength = field(28),
             dataOffset = field(28 + 4 * variants);
        if (!fileType || !details || !sourceLength || !sourceOffset || !destinationLength || !destinationOffset ||
            !dataLength || !dataOffset)
            return endWith(reports::record(listed(), position));

        auto destination = bytes_.range(*destinationOffset, *destinationLength);
        // An oversized or out-of-range destination ends the walk instead of skipping this record.
        if (*destinationLength > kMaximumDestinationLength || !destination)
            return endWith(reports::caption(*destinationOffset, *destinationLength));

        // A zero data length is listed without a range check. Any other range must lie wholly in
        // the package, which is what PackageFile promises its users.
        if (*dataLength > 0 && !bytes_.holds(*dataOffset, *dataLength))
            return endWith(reports::segment(listed(), *dataOffset, *dataLength));

        std::string name = names_.decode(*destination);
        // An empty destination falls back to the source's bare name, and an unreadable source
        // skips only this record.
        if (name.empty()) {
            auto source = bytes_.range(*sourceOffset, *sourceLength);
            if (!source) {
                report(reports::source(listed(), *sourceOffset, *sourceLength));
                return next;
            }
            name = platform::bareName(names_.decode(*source));
        }
        if (!isListableName(name)) {
            report(reports::filename(name, listed(), *destinationOffset, *destinationLength));
            return next;
        }

        PackageFile file;
        file.listText = std::move(name);
        file.entry = TFileEntry{kind, static_cast<FileType>(*fileType), *details};
        file.dataOffset = *dataOffset;
        file.dataLength = *dataLength;
        file.storedUncompressed = storedUncompressed_;
        // An unreadable inflated length becomes 0.
        file.inflatedLength = field(28 + 8 * variants).value_or(0);
        contents_.files.push_back(std::move(file));
        return next;
    }

    // The count of files listed so far is also the index the next listed file will take.
    std::size_t listed() const { return contents_.files.size(); }

    void report(std::string text) { contents_.reports.push_back({listed(), std::move(text)}); }

    std::optional<std::uint64_t> endWith(std::string text) {
        report(std::move(text));
        return std::nullopt;
    }

    const CheckedBytes& bytes_;
    PackageContents& contents_;
    const std::uint16_t languageCount_;
    const bool storedUncompressed_;
    NameDecoder names_;
};

}  // namespace

std::optional<PackageContents> readPackage(std::span<const std::uint8_t> package) {
    return readPackage(CheckedBytes(package));
}

std::optional<PackageContents> readPackage(const CheckedBytes& bytes) {
    // A failed format check gives nullopt with no reports; any fault found later still yields
    // contents.
    if (bytes.size() < kMinimumPackageSize || bytes.u32(header::kUid3) != sis::kUid3Package)
        return std::nullopt;

    PackageContents contents;
    contents.header.uid = hex8(bytes.u32(header::kUid1).value_or(0));
    contents.header.majorVersion = std::to_string(bytes.u16(header::kMajorVersion).value_or(0));
    contents.header.minorVersion = minorVersionText(bytes.u16(header::kMinorVersion).value_or(0));
    RecordWalk walk(bytes, contents);
    // The name is read first, so its reports come before all record reports, each stamped with 0
    // files listed.
    walk.readPackageName();
    walk.walk();
    return contents;
}

}  // namespace pakvue
