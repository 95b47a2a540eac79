/*
 * Builds an installation package in memory by hand. Package::build writes a fixed 100-byte header,
 * a language table, one record per Record and a name table. It then appends the strings and the
 * file data, filling in each length and offset field once it knows where those bytes land. The
 * little-endian writers grow the buffer as they go, so any field can be set at any position. Built
 * hands back the bytes together with each record's start, and with the constants in field a test
 * can find or change single fields.
 */
#pragma once
// Installation packages for tests, laid out byte by byte from the format's tables: header, language
// table, file records, component-name table, strings, file data. Deliberately independent of our makesis.

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sis_fixture {

using Bytes = std::vector<std::uint8_t>;

// Little-endian; it first grows the buffer with zero bytes when the field lies past its end, so
// putU16(bytes, bytes.size(), v) appends.
inline void putU16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    if (bytes.size() < at + 2) bytes.resize(at + 2);
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void putU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    putU16(bytes, at, static_cast<std::uint16_t>(value));
    putU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

inline Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// UTF-16 little-endian with no terminator or byte-order mark: u"AB" gives 41 00 42 00.
inline Bytes utf16(const std::u16string& text) {
    Bytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

inline Bytes zlibStream(const Bytes& content) {
    // compressBound is the largest the stream can get; the buffer is then cut to the size compress
    // reports.
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    Bytes stream(size);
    compress(stream.data(), &size, content.data(), static_cast<uLong>(content.size()));
    stream.resize(size);
    return stream;
}

// One file of a record: what it installs, and what the package stores for it (by default the content
// as a zlib stream, or raw in an uncompressed package).
struct Variant {
    Bytes content;
    // When set, these bytes are written as they are, whatever the package options say.
    std::optional<Bytes> stored;
};

struct Record {
    std::uint32_t kind = 0;  // 0 simple file, 1 one variant per language, else a record the walk steps over
    std::uint32_t fileType = 0;
    std::uint32_t details = 0;
    std::u16string source;
    std::u16string destination;
    std::vector<Variant> variants;  // kinds 0 and 1
    std::uint32_t word = 0;         // kind 2: option count; kinds 3 and 4: expression size
};

inline Record file(std::u16string destination, std::string content) {
    Record record;
    // The source is worked out before destination is moved from. C:\data\a.txt gives
    // C:\build\a.txt, and a destination with no backslash is used whole, since npos + 1 is 0.
    record.source = u"C:\\build\\" + destination.substr(destination.find_last_of(u'\\') + 1);
    record.destination = std::move(destination);
    record.variants.push_back({textBytes(content), std::nullopt});
    return record;
}

// Only kind and word are set; build writes nothing else for kinds other than 0 and 1.
inline Record stepOver(std::uint32_t kind, std::uint32_t word = 0) {
    Record record;
    record.kind = kind;
    record.word = word;
    return record;
}

struct Built {
    Bytes bytes;
    // The start of each record in bytes, in record order; adding a field constant gives that
    // field's position.
    std::vector<std::uint32_t> recordOffsets;
};

// Field offsets inside a file record.
namespace field {
// The data offsets are right only for a record with one variant. With k variants, data lengths
// start at 28, data offsets at 28 + 4k and inflated lengths at 28 + 8k.
constexpr std::size_t kSourceLength = 12, kSourceOffset = 16, kDestinationLength = 20, kDestinationOffset = 24,
                      kDataLength = 28, kDataOffset = 32, kInflatedLength = 36;
}

struct Package {
    std::uint32_t uid = 0x0A1B2C3D;
    std::uint16_t languages = 1;
    std::uint16_t options = 0x0001;  // IsUnicode; 0x0008 keeps file data raw
    std::uint16_t major = 1;
    std::uint16_t minor = 0;
    std::u16string name = u"Fixture";
    std::vector<Record> records;

    static constexpr std::size_t kHeaderSize = 100;

    Built build() const {
        Built built;
        Bytes& out = built.bytes;
        out.assign(kHeaderSize, 0);
        const std::uint32_t n = languages;
        putU32(out, 0, uid);
        putU32(out, 4, 0x10003A12);
        putU32(out, 8, 0x10000419);
        putU16(out, 18, languages);
        putU16(out, 20, static_cast<std::uint16_t>(records.size()));
        putU32(out, 32, 200);
        putU16(out, 36, options);
        putU16(out, 40, major);
        putU16(out, 42, minor);
        putU32(out, 48, kHeaderSize);
        // The language table starts at 100, which offset 48 holds, with one two-byte entry per
        // language; records then start at 102 for one language.
        for (std::uint32_t language = 0; language < n; ++language) putU16(out, out.size(), 1);

        putU32(out, 52, static_cast<std::uint32_t>(out.size()));
        struct Pending {
            std::size_t at;
            Bytes bytes;
            bool code;
        };
        std::vector<Pending> pending;  // (field position, bytes) laid out in the string or code area
        for (const Record& record : records) {
            const std::size_t at = out.size();
            built.recordOffsets.push_back(static_cast<std::uint32_t>(at));
            putU32(out, at, record.kind);
            if (record.kind == 0 || record.kind == 1) {
                // A kind-1 record needs n variants; variants.at throws if it has fewer.
                const std::size_t k = record.kind == 0 ? 1 : n;
                putU32(out, at + 4, record.fileType);
                putU32(out, at + 8, record.details);
                // Only the positions of the length fields are kept here; the lengths and the
                // offsets beside them are filled in once the strings are laid out.
                pending.push_back({at + field::kSourceLength, utf16(record.source), false});
                pending.push_back({at + field::kDestinationLength, utf16(record.destination), false});
                for (std::size_t v = 0; v < k; ++v) {
                    const Variant& variant = record.variants.at(v);
                    Bytes stored = variant.stored ? *variant.stored
                                   : (options & 0x0008) ? variant.content
                                                        : zlibStream(variant.content);
                    // Data lengths count the stored bytes and inflated lengths the content, so in
                    // a raw package each pair is equal.
                    putU32(out, at + 28 + 4 * v, static_cast<std::uint32_t>(stored.size()));
                    putU32(out, at + 28 + 8 * k + 4 * v, static_cast<std::uint32_t>(variant.content.size()));
                    pending.push_back({at + 28 + 4 * k + 4 * v, std::move(stored), true});
                }
                // Eight zero bytes follow the inflated lengths, so a record with one variant takes
                // 48 bytes.
                out.resize(at + 36 + 12 * k);
            } else if (record.kind == 2) {
                putU32(out, at + 4, record.word);
                // Adds 8 * word * n zero bytes after the kind and word fields, then 16 bytes of
                // 0xFF: word 2 with one language makes 40 bytes.
                out.resize(at + 8 + 8 * std::size_t{record.word} * n, 0);
                out.resize(out.size() + 16, 0xFF);
            } else if (record.kind == 3 || record.kind == 4) {
                putU32(out, at + 4, record.word);
                // Adds word zero bytes; any other kind gets only its 4-byte kind field.
                out.resize(at + 8 + record.word, 0);
            }
        }
        const std::size_t nameTable = out.size();
        putU32(out, 64, static_cast<std::uint32_t>(nameTable));
        // Holds n lengths followed by n offsets, so a name's offset sits 4n bytes past its length.
        out.resize(nameTable + 8 * n, 0);
        for (std::uint32_t language = 0; language < n; ++language)
            pending.push_back({nameTable + 4 * language, utf16(name), false});

        // Strings first, then file data; a string's length and offset fields are adjacent, data's are not.
        for (bool code : {false, true}) {
            for (const Pending& item : pending) {
                if (item.code != code) continue;
                const auto offset = static_cast<std::uint32_t>(out.size());
                if (code) {
                    putU32(out, item.at, offset);
                } else if (item.at >= nameTable) {
                    putU32(out, item.at, static_cast<std::uint32_t>(item.bytes.size()));
                    putU32(out, item.at + 4 * n, offset);
                } else {
                    putU32(out, item.at, static_cast<std::uint32_t>(item.bytes.size()));
                    putU32(out, item.at + 4, offset);
                }
                // The bytes are appended after the fields are set, so the offset just written is
                // where these bytes begin.
                out.insert(out.end(), item.bytes.begin(), item.bytes.end());
            }
        }
        return built;
    }
};

}  // namespace sis_fixture
