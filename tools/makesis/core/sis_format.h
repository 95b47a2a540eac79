#pragma once
// The installation package's fixed values, for the writer here and for Pakvue's reader: the UIDs, the
// header's fields by offset, its option flags, and the file types of a file record.

#include <cstddef>
#include <cstdint>

namespace sis {

inline constexpr std::uint32_t kUid2Unicode = 0x10003A12;        // the layout with Unicode names
inline constexpr std::uint32_t kUid3Package = 0x10000419;        // every installation package
inline constexpr std::uint32_t kInstallerVersion = 200;
inline constexpr std::size_t kHeaderSize = 0x64;

// Where each header field stands.
namespace header {
inline constexpr std::size_t kUid1 = 0x00;
inline constexpr std::size_t kUid2 = 0x04;
inline constexpr std::size_t kUid3 = 0x08;
inline constexpr std::size_t kUidChecksum = 0x0C;
inline constexpr std::size_t kCrc = 0x10;
inline constexpr std::size_t kLanguageCount = 0x12;
inline constexpr std::size_t kRecordCount = 0x14;
inline constexpr std::size_t kRequisiteCount = 0x16;
inline constexpr std::size_t kInstallationLanguage = 0x18;
inline constexpr std::size_t kInstallationFiles = 0x1A;
inline constexpr std::size_t kInstallationDrive = 0x1C;
inline constexpr std::size_t kCapabilityCount = 0x1E;
inline constexpr std::size_t kInstallerVersion = 0x20;
inline constexpr std::size_t kOptions = 0x24;
inline constexpr std::size_t kType = 0x26;
inline constexpr std::size_t kMajorVersion = 0x28;
inline constexpr std::size_t kMinorVersion = 0x2A;
inline constexpr std::size_t kBuild = 0x2C;
inline constexpr std::size_t kLanguagesOffset = 0x30;
inline constexpr std::size_t kRecordsOffset = 0x34;
inline constexpr std::size_t kRequisitesOffset = 0x38;
inline constexpr std::size_t kCertificatesOffset = 0x3C;
inline constexpr std::size_t kComponentNamesOffset = 0x40;
inline constexpr std::size_t kSignatureOffset = 0x44;
inline constexpr std::size_t kCapabilitiesOffset = 0x48;
inline constexpr std::size_t kInstalledSpace = 0x4C;
inline constexpr std::size_t kMaximumInstalledSpace = 0x50;
}  // namespace header

// The header's option flags.
inline constexpr std::uint16_t kOptionUnicode = 0x0001;
inline constexpr std::uint16_t kOptionNoCompress = 0x0008;
inline constexpr std::uint16_t kOptionShutdownApps = 0x0010;

// A file record's file type; a package may hold any other value too.
enum class FileType : std::uint32_t { File = 0, DisplayText = 1, Component = 2, Run = 3, Null = 4, Mime = 5 };

}  // namespace sis
