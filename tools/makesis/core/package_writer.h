#pragma once
// Lays out and writes a package in the layout of EPOC release 6 (Unicode names, zlib data):
// header, language table, records in the reverse of installation order, requisites, capabilities,
// the component-name table, the string area, the file data; then the UID checksum and the header CRC.
// Every per-language list is stored in the language table's order, which is the reverse of the "&" line.

#include "platform/core/files.h"
#include "tools/makesis/core/package_model.h"

#include <cstdint>
#include <vector>

namespace makesis {

// Everything before the file data, with the lengths and places the variants' storedLength give, and
// without the header CRC (which covers the data too). Its size does not depend on those lengths.
// Throws DescriptionError (line 0) when the package cannot be written in this format: more than 65535
// requisites or capabilities, or beyond 4 GB.
std::vector<std::uint8_t> writePackageHead(const PackageDescription& package);

// Writes the whole package into `out` in one pass over the sources, whose files must be located: the
// files' data are made side by side on the machine's cores and written in order as they are ready,
// then the head. Throws DescriptionError as writePackageHead does and for a source that cannot be read.
void writePackage(PackageDescription& package, platform::AtomicFile& out);

}  // namespace makesis
