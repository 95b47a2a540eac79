#pragma once
// Lays out and writes a package in the layout of EPOC release 6 (Unicode names, zlib data):
// header, language table, records in the reverse of installation order, requisites, capabilities,
// the component-name table, the string area, the file data; then the UID checksum and the header CRC.
// Every per-language list is stored in the language table's order, which is the reverse of the "&" line.

#include "tools/makesis/core/package_model.h"

#include <cstdint>
#include <vector>

namespace makesis {

// The package's sources must be loaded. Throws DescriptionError (line 0) when the package cannot be
// written in this format: more than 65535 records, requisites or capabilities, or beyond 4 GB.
std::vector<std::uint8_t> writePackage(const PackageDescription& package);

}  // namespace makesis
