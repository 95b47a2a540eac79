#pragma once
// The two header fields derived from the records: the installation drive and the maximum space the
// package may take once installed.

#include "tools/makesis/core/package_model.h"

namespace makesis {

// Records in the stored order: the first character of the first non-empty destination, or '!' as soon
// as a later destination starts with another character; 0 when no record has a destination.
std::uint16_t installationDrive(const std::vector<const Record*>& storedOrder);

// Installed sizes of files and run files, and an embedded package's own figure; nothing for text,
// null and MIME files; of an IF ... ENDIF chain only its largest branch counts. Records in
// installation order; the sum saturates at 32 bits.
std::uint32_t maximumInstalledSpace(const std::vector<Record>& installationOrder);

}  // namespace makesis
