#pragma once
// Reads an installation package, held in memory or read from its file as needed: the format check, the
// header fields and the walk over the file records. It touches no file; temporary_copies.h writes the listed files' data.

#include "pakvue/core/file_entry.h"
#include "pakvue/core/checked_bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pakvue {

inline constexpr char kWrongFormatMessage[] = "Wrong format!";

struct PackageHeader {
    std::string uid;           // "UID" field: 8 upper-case hexadecimal digits
    std::string majorVersion;  // "Ver major" field: decimal
    std::string minorVersion;  // " minor" field: decimal, a single digit with a leading "0"
    std::string name;          // "Name" field: the first language's package name
};

// A listed file. Its data range always lies inside the package.
struct PackageFile {
    std::string listText;  // the item's text in the list: the destination, or the source's bare name
    TFileEntry entry;
    std::uint32_t dataOffset = 0;
    std::uint32_t dataLength = 0;
    bool storedUncompressed = false;      // the header says the data is kept raw: copy it as it stands
    std::uint32_t inflatedLength = 0;     // the record's own inflated length (0 when unreadable): the most
                                          // its copy may hold
};

// A status text and where in the walk it arose: after `filesBefore` files had been listed.
struct ReaderReport {
    std::size_t filesBefore = 0;
    std::string text;  // begins with "Error"
};

struct PackageContents {
    PackageHeader header;
    // In package order. The list shows them reversed (each new item goes to the top, index 0); the
    // temporary copies are written in this order.
    std::vector<PackageFile> files;
    std::vector<ReaderReport> reports;  // in the order they arose
};

// Texts are UTF-8. nullopt when the package fails the format check (kWrongFormatMessage): shorter
// than 64 bytes, or no installation-package UID at offset 8. Never reads outside `package`.
std::optional<PackageContents> readPackage(std::span<const std::uint8_t> package);
std::optional<PackageContents> readPackage(const CheckedBytes& package);

}  // namespace pakvue
