#pragma once
// An independent reading of a built package, written from the format reference and sharing nothing
// with the writer: it recomputes both checksums, follows every pointer, decodes the strings and
// inflates the data, and lists whatever does not hold as a problem.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace checker {

using Bytes = std::vector<std::uint8_t>;

struct FileEntry {
    std::uint32_t recordType = 0;  // 0 single file, 1 multi-language
    std::uint32_t fileType = 0;
    std::uint32_t details = 0;
    std::u16string source;
    std::u16string destination;
    std::string mime;
    std::vector<std::uint32_t> storedLengths;
    std::vector<std::uint32_t> dataPointers;
    std::vector<std::uint32_t> originalLengths;
    std::vector<Bytes> contents;  // per variant, inflated (or raw under NC)
};

struct OptionsEntry {
    std::vector<std::vector<std::u16string>> captions;  // per option, per language (table order)
    Bytes selected;                                     // the 16-byte bitmap
};

struct ConditionEntry {
    std::uint32_t recordType = 0;  // 3 IF, 4 ELSEIF, 5 ELSE, 6 ENDIF
    std::string expression;       // e.g. "AND(EQ(attr 0x1000,num 2),EQ(attr 0x2001,num 1))"
};

using Entry = std::variant<FileEntry, OptionsEntry, ConditionEntry>;

struct Requisite {
    std::uint32_t uid = 0;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t variant = 0;
    std::vector<std::u16string> names;
};

struct Package {
    std::uint32_t uid1 = 0, uid2 = 0, uid3 = 0;
    std::uint16_t installationDrive = 0;
    std::uint32_t installerVersion = 0;
    std::uint16_t options = 0;
    std::uint16_t type = 0;
    std::uint16_t major = 0, minor = 0;
    std::uint32_t build = 0;
    std::uint32_t maximumSpace = 0;
    std::vector<std::uint16_t> languages;
    std::vector<Entry> entries;  // stored order
    std::vector<Requisite> requisites;
    std::vector<std::pair<std::int32_t, std::int32_t>> capabilities;
    std::vector<std::u16string> names;
    std::vector<std::string> problems;  // empty when everything checks out
};

Package inspect(std::span<const std::uint8_t> bytes);

// A canonical text of everything read, one item per line; source names left out on request, for
// comparing with a package whose sources were recorded under other names.
std::string dump(const Package& package, bool withSources);

std::uint16_t crc16(std::span<const std::uint8_t> bytes);

}  // namespace checker
