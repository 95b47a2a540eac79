/*
 * Parses a package's bytes into a Package and records each mismatch as a problem text instead of
 * throwing. Reader::run reads the fixed 100-byte header, then walks the blocks in file order:
 * languages, records, requisites, capabilities and component names. It checks that each block's
 * pointer lies exactly where the block before it ended. Along the way every string and data range
 * is noted in reading order. checkAreas then requires the strings to stand back to back after the
 * blocks and the data back to back after them, up to the end of the file. crc16 serves both the
 * checksum checks and dump, which prints a Package for failure messages.
 */
#include "package_checker.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

namespace checker {
namespace {

constexpr std::uint32_t kUid2Unicode = 0x10003A12;
constexpr std::uint32_t kUid3 = 0x10000419;
// A bit of the header options word; when set, content treats stored bytes as the data itself
// instead of a zlib stream.
constexpr std::uint16_t kNoCompress = 0x0008;

// Uppercase hex with a prefix: 255 gives "0xFF".
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Keeps ASCII and writes any other unit as its hex code in angle brackets, so U+00E9 prints
// "<E9>".
std::string narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            char escape[12];
            std::snprintf(escape, sizeof escape, "<%X>", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    Package run() {
        // Every fixed field read below lies under 0x64. This single test therefore keeps the
        // header reads and checkChecksums' direct indexing inside the file.
        if (bytes_.size() < 0x64) {
            problem("shorter than the 100-byte header");
            return package_;
        }
        package_.uid1 = u32(0x00);
        package_.uid2 = u32(0x04);
        package_.uid3 = u32(0x08);
        checkChecksums();
        if (package_.uid2 != kUid2Unicode) problem("UID 2 is " + hex(package_.uid2));
        if (package_.uid3 != kUid3) problem("UID 3 is " + hex(package_.uid3));
        std::uint16_t languageCount = u16(0x12);
        std::uint16_t recordCount = u16(0x14);
        std::uint16_t requisiteCount = u16(0x16);
        if (u16(0x18) != 0 || u16(0x1A) != 0 || u32(0x4C) != 0) problem("installer fields are not zero");
        package_.installationDrive = u16(0x1C);
        std::uint16_t capabilityCount = u16(0x1E);
        package_.installerVersion = u32(0x20);
        package_.options = u16(0x24);
        package_.type = u16(0x26);
        package_.major = u16(0x28);
        package_.minor = u16(0x2A);
        package_.build = u32(0x2C);
        package_.maximumSpace = u32(0x50);
        if (u32(0x3C) != 0 || u32(0x44) != 0) problem("certificate or signature pointer set");
        for (std::size_t i = 0x54; i < 0x64; ++i) {
            if (bytes_[i] != 0) problem("reserved byte " + hex(static_cast<std::uint32_t>(i)) + " is not zero");
        }
        // n_ sizes every per-language list read later: component names, requisite names, option
        // captions and the data blocks of type-1 file records.
        n_ = languageCount;
        std::uint32_t at = u32(0x30);
        // Language codes take 2 bytes each, so at ends just past the list, where the file-record
        // pointer must point.
        for (std::size_t i = 0; i < n_; ++i, at += 2) package_.languages.push_back(u16(at));
        expectBlock("file records", at, u32(0x34));
        at = u32(0x34);
        // ok() turns false at the first problem. After any problem, even a UID mismatch in the
        // header, no further records, requisites or capabilities are read.
        for (std::size_t i = 0; i < recordCount && ok(); ++i) at = readRecord(at);
        expectBlock("requisites", at, u32(0x38));
        at = u32(0x38);
        for (std::size_t i = 0; i < requisiteCount && ok(); ++i) at = readRequisite(at);
        expectBlock("capabilities", at, u32(0x48));
        at = u32(0x48);
        for (std::size_t i = 0; i < capabilityCount && ok(); ++i, at += 8)
            package_.capabilities.emplace_back(static_cast<std::int32_t>(u32(at)), static_cast<std::int32_t>(u32(at + 4)));
        expectBlock("component names", at, u32(0x40));
        at = u32(0x40);
        // The names list takes 8*n_ bytes, n_ lengths then n_ pointers. What follows it is where
        // the string area must start.
        package_.names = texts(at);
        at += static_cast<std::uint32_t>(8 * n_);
        checkAreas(at);
        return package_;
    }

private:
    bool ok() const { return package_.problems.empty(); }
    void problem(const std::string& text) { package_.problems.push_back(text); }

    // Adds in 64 bits, so a 32-bit pointer plus a length near 0xFFFFFFFF cannot wrap round and
    // pass.
    bool inside(std::uint64_t offset, std::uint64_t length) {
        if (offset + length <= bytes_.size()) return true;
        problem("range " + hex(static_cast<std::uint32_t>(offset)) + "+" + hex(static_cast<std::uint32_t>(length)) +
                " lies outside the file");
        return false;
    }
    std::uint16_t u16(std::uint64_t offset) {
        // An out-of-range read yields 0 after logging a problem, so parsing goes on with defined
        // values.
        if (!inside(offset, 2)) return 0;
        return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
    }
    std::uint32_t u32(std::uint64_t offset) {
        if (!inside(offset, 4)) return 0;
        // Little-endian: the word at offset is the low half.
        return static_cast<std::uint32_t>(u16(offset)) | static_cast<std::uint32_t>(u16(offset + 2)) << 16;
    }

    void expectBlock(const std::string& name, std::uint32_t reached, std::uint32_t pointer) {
        if (reached != pointer)
            problem(name + " pointer " + hex(pointer) + " does not follow the block before it (" + hex(reached) + ")");
    }

    // For the UID checksum, the even bytes 0 to 10 and the odd bytes 1 to 11 of the three UIDs are
    // CRCed separately, and the odd-byte CRC goes into the high half. The header CRC then covers
    // the whole file, not only the header, minus its own two bytes at 0x10.
    void checkChecksums() {
        std::uint8_t even[6], odd[6];
        for (int i = 0; i < 6; ++i) {
            even[i] = bytes_[2 * i];
            odd[i] = bytes_[2 * i + 1];
        }
        std::uint32_t uidSum = static_cast<std::uint32_t>(crc16(odd)) << 16 | crc16(even);
        if (uidSum != u32(0x0C)) problem("UID checksum " + hex(u32(0x0C)) + ", recomputed " + hex(uidSum));
        Bytes withoutCrc(bytes_.begin(), bytes_.begin() + 0x10);
        withoutCrc.insert(withoutCrc.end(), bytes_.begin() + 0x12, bytes_.end());
        std::uint16_t crc = crc16(withoutCrc);
        if (crc != u16(0x10)) problem("header CRC " + hex(u16(0x10)) + ", recomputed " + hex(crc));
    }

    // A string: length and pointer; the text must lie in the string area (checked at the end).
    std::u16string utf16(std::uint32_t length, std::uint32_t pointer) {
        // Noted before any check, even when out of range, so checkAreas still sees the string's
        // position. With an odd length the last byte is dropped.
        strings_.push_back({pointer, length});
        if (length % 2 != 0) problem("odd length of a UTF-16 string at " + hex(pointer));
        if (!inside(pointer, length)) return {};
        std::u16string text;
        for (std::uint32_t i = 0; i + 1 < length; i += 2)
            text.push_back(static_cast<char16_t>(bytes_[pointer + i] | bytes_[pointer + i + 1] << 8));
        return text;
    }
    std::u16string utf16At(std::uint64_t field) { return utf16(u32(field), u32(field + 4)); }

    // A per-language list: n lengths, then n pointers.
    std::vector<std::u16string> texts(std::uint64_t at) {
        std::vector<std::u16string> list;
        // All lengths come before all pointers: with two languages, at holds length 0, length 1,
        // pointer 0, pointer 1.
        for (std::size_t i = 0; i < n_; ++i) list.push_back(utf16(u32(at + 4 * i), u32(at + 4 * (n_ + i))));
        return list;
    }

    std::uint32_t readRecord(std::uint32_t at) {
        std::uint32_t type = u32(at);
        // The type word picks the layout. Types 0 and 1 are file records and 2 an options list.
        // Types 3 and 4 hold an expression preceded by its size, and 5 and 6 are bare four-byte
        // records.
        if (type == 0 || type == 1) return readFile(at, type);
        if (type == 2) return readOptions(at);
        if (type == 3 || type == 4) {
            std::uint32_t size = u32(at + 4);
            std::uint64_t cursor = at + 8;
            ConditionEntry entry{type, node(cursor, 0)};
            // The size word must equal the bytes the nodes actually used. "EQ(attr 0x1000,num 2)"
            // takes 4 for EQ plus 12 per leaf, so its size is 28.
            if (cursor != at + 8 + size) problem("expression size " + hex(size) + " does not match its nodes");
            package_.entries.push_back(entry);
            return at + 8 + size;
        }
        if (type == 5 || type == 6) {
            package_.entries.push_back(ConditionEntry{type, {}});
            return at + 4;
        }
        // Advancing 4 is only a placeholder, since ok() now fails and the loop in run stops.
        problem("unknown record type " + hex(type) + " at " + hex(at));
        return at + 4;
    }

    std::string node(std::uint64_t& cursor, int depth) {
        static const char* const names[] = {"EQ", "NE", "GT", "LT", "GE", "LE", "AND", "OR",
                                            "EXISTS", "DEVCAP", "APPCAP", "NOT"};
        // The depth and range limits keep a malformed tree from recursing without end or reading
        // past the file.
        if (depth > 200 || !inside(cursor, 4)) {
            problem("expression runs away");
            return {};
        }
        std::uint32_t type = u32(cursor);
        cursor += 4;
        switch (type) {
        // Leaves are 12 for a string (length, pointer), 13 for a variable and 14 for a number.
        // Each takes 8 bytes after its type word.
        case 12: {
            std::u16string text = utf16(u32(cursor), u32(cursor + 4));
            cursor += 8;
            return "\"" + narrow(text) + "\"";
        }
        case 13:
        case 14: {
            std::uint32_t value = u32(cursor);
            if (u32(cursor + 4) != 0) problem("unused word of a leaf node is not 0");
            cursor += 8;
            return type == 13 ? "attr " + hex(value) : "num " + std::to_string(static_cast<std::int32_t>(value));
        }
        default: break;
        }
        if (type > 11) {
            problem("unknown expression node " + hex(type));
            return {};
        }
        // Types 0 to 7 (comparisons, AND, OR) and 10 (APPCAP) take two operands; EXISTS, DEVCAP
        // and NOT take one.
        int operands = (type <= 7 || type == 10) ? 2 : 1;
        std::string text = std::string(names[type]) + "(";
        for (int i = 0; i < operands; ++i) text += (i ? "," : "") + node(cursor, depth + 1);
        return text + ")";
    }

    std::uint32_t readFile(std::uint32_t at, std::uint32_t type) {
        // A type-0 record has one data block, a type-1 record one per language.
        std::size_t k = type == 0 ? 1 : n_;
        FileEntry entry;
        entry.recordType = type;
        entry.fileType = u32(at + 4);
        entry.details = u32(at + 8);
        entry.source = utf16At(at + 12);
        entry.destination = utf16At(at + 20);
        // Three arrays of k words follow the fixed 28 bytes: stored lengths, data pointers and
        // original lengths. For k=1 the MIME field sits at at+40 and the record ends at at+48.
        for (std::size_t i = 0; i < k; ++i) {
            std::uint32_t stored = u32(at + 28 + 4 * i);
            std::uint32_t pointer = u32(at + 28 + 4 * (k + i));
            std::uint32_t original = u32(at + 28 + 4 * (2 * k + i));
            entry.storedLengths.push_back(stored);
            entry.dataPointers.push_back(pointer);
            entry.originalLengths.push_back(original);
            entry.contents.push_back(content(pointer, stored, original, entry.fileType == 4));
        }
        std::uint64_t mimeField = at + 28 + 12 * k;
        std::uint32_t mimeLength = u32(mimeField);
        std::uint32_t mimePointer = u32(mimeField + 4);
        // The MIME text is 8-bit rather than UTF-16, but it still counts in the string area.
        strings_.push_back({mimePointer, mimeLength});
        if (inside(mimePointer, mimeLength))
            entry.mime.assign(bytes_.begin() + mimePointer, bytes_.begin() + mimePointer + mimeLength);
        package_.entries.push_back(entry);
        return static_cast<std::uint32_t>(mimeField + 8);
    }

    Bytes content(std::uint32_t pointer, std::uint32_t stored, std::uint32_t original, bool null) {
        // Noted before any check, so even a null file holds a place in the data area.
        code_.push_back({pointer, stored});
        if (null) {
            if (stored != 0 || original != 0) problem("a null file has data");
            return {};
        }
        if (!inside(pointer, stored)) return {};
        Bytes raw(bytes_.begin() + pointer, bytes_.begin() + pointer + stored);
        // With the no-compress bit the stored bytes are the data. Otherwise uncompress2 must
        // consume exactly the stored bytes as one zlib stream and produce exactly the original
        // length.
        if (package_.options & kNoCompress) {
            if (stored != original) problem("uncompressed data of " + hex(stored) + " bytes, original " + hex(original));
            return raw;
        }
        Bytes inflated(original);
        uLongf size = original;
        uLong consumed = stored;
        int result = uncompress2(inflated.data(), &size, raw.data(), &consumed);
        if (result != Z_OK || size != original || consumed != stored)
            problem("data at " + hex(pointer) + " is not one zlib stream of " + hex(stored) + " bytes inflating to " +
                    hex(original));
        return inflated;
    }

    std::uint32_t readOptions(std::uint32_t at) {
        std::uint32_t count = u32(at + 4);
        OptionsEntry entry;
        std::uint64_t cursor = at + 8;
        // Each option holds n_ captions in 8*n_ bytes. Reading stops at the first option that
        // would reach past the file.
        for (std::uint32_t i = 0; i < count && inside(cursor, 8 * n_); ++i, cursor += 8 * n_)
            entry.captions.push_back(texts(cursor));
        // 16 bytes of selection follow the captions.
        if (inside(cursor, 16)) entry.selected.assign(bytes_.begin() + cursor, bytes_.begin() + cursor + 16);
        package_.entries.push_back(entry);
        return static_cast<std::uint32_t>(cursor + 16);
    }

    std::uint32_t readRequisite(std::uint32_t at) {
        Requisite requisite;
        requisite.uid = u32(at);
        requisite.major = u16(at + 4);
        requisite.minor = u16(at + 6);
        requisite.variant = u32(at + 8);
        requisite.names = texts(at + 12);
        package_.requisites.push_back(requisite);
        // The requisite takes a fixed 12 bytes plus 8 per language for its names.
        return static_cast<std::uint32_t>(at + 12 + 8 * n_);
    }

    // Strings follow the fixed blocks back to back and all stand before the data, which fills the rest
    // of the file in record order.
    void checkAreas(std::uint32_t stringsStart) {
        // Strings are expected in reading order. Per record that is each file's source,
        // destination and MIME, condition strings and option captions; then requisite names, and
        // component names last. Data ranges follow in file-record order.
        std::uint64_t cursor = stringsStart;
        for (auto [pointer, length] : strings_) {
            if (pointer != cursor) problem("string at " + hex(static_cast<std::uint32_t>(pointer)) + " where the string area stands at " + hex(static_cast<std::uint32_t>(cursor)));
            cursor = pointer + length;
        }
        for (auto [pointer, length] : code_) {
            if (pointer != cursor) problem("data at " + hex(static_cast<std::uint32_t>(pointer)) + " where the code area stands at " + hex(static_cast<std::uint32_t>(cursor)));
            cursor = pointer + length;
        }
        // The last data range, or the last string when there is no data, must end exactly at the
        // end of the file.
        if (cursor != bytes_.size()) problem("the file goes on after the last data");
    }

    std::span<const std::uint8_t> bytes_;
    Package package_;
    std::size_t n_ = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> strings_;  // pointer, length in reading order
    std::vector<std::pair<std::uint64_t, std::uint64_t>> code_;
};

}  // namespace

// Processes most significant bit first with polynomial 0x1021, start value 0 and no final change.
// Empty input gives 0 and "123456789" gives 0x31C3, as the tests require.
std::uint16_t crc16(std::span<const std::uint8_t> bytes) {
    std::uint16_t crc = 0;
    for (std::uint8_t byte : bytes) {
        crc ^= static_cast<std::uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// Each call uses a fresh Reader, so no state carries over from one package to the next.
Package inspect(std::span<const std::uint8_t> bytes) { return Reader(bytes).run(); }

// Writes one line per header group, entry, requisite, capability and problem; file sources appear
// only when withSources is set.
std::string dump(const Package& package, bool withSources) {
    std::ostringstream out;
    out << "uids " << hex(package.uid1) << " " << hex(package.uid2) << " " << hex(package.uid3) << "\n"
        << "drive " << hex(package.installationDrive) << " installer " << package.installerVersion << " options "
        << hex(package.options) << " type " << package.type << "\n"
        << "version " << package.major << "." << package.minor << " build " << package.build << " space "
        << package.maximumSpace << "\nlanguages";
    for (auto language : package.languages) out << " " << language;
    out << "\nnames";
    for (const auto& name : package.names) out << " \"" << narrow(name) << "\"";
    out << "\n";
    for (const Entry& entry : package.entries) {
        if (const auto* file = std::get_if<FileEntry>(&entry)) {
            out << "file record " << file->recordType << " type " << file->fileType << " details " << hex(file->details);
            if (withSources) out << " source \"" << narrow(file->source) << "\"";
            out << " destination \"" << narrow(file->destination) << "\" mime \"" << file->mime << "\"";
            for (std::size_t i = 0; i < file->contents.size(); ++i) {
                // Each data block shows stored/original length and the CRC of the data as read,
                // which is inflated unless stored raw.
                out << " [" << file->storedLengths[i] << "/" << file->originalLengths[i] << " crc "
                    << hex(crc16(file->contents[i])) << "]";
            }
        } else if (const auto* options = std::get_if<OptionsEntry>(&entry)) {
            out << "options";
            for (const auto& option : options->captions) {
                out << " {";
                for (const auto& caption : option) out << " \"" << narrow(caption) << "\"";
                out << " }";
            }
        } else {
            // Any entry that is neither a file nor an options entry is taken as a condition.
            const auto& condition = std::get<ConditionEntry>(entry);
            out << "condition " << condition.recordType << " " << condition.expression;
        }
        out << "\n";
    }
    for (const Requisite& requisite : package.requisites) {
        out << "requisite " << hex(requisite.uid) << " " << requisite.major << "." << requisite.minor << " "
            << requisite.variant;
        for (const auto& name : requisite.names) out << " \"" << narrow(name) << "\"";
        out << "\n";
    }
    for (auto [key, value] : package.capabilities) out << "capability " << key << "=" << value << "\n";
    for (const auto& problem : package.problems) out << "PROBLEM " << problem << "\n";
    return out.str();
}

}  // namespace checker
