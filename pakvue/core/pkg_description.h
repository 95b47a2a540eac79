#pragma once
// The package description the compile command writes for makesis: its lines, built from the header
// fields and the listed files, and their bytes on disk.

#include "pakvue/core/package_list.h"
#include "platform/core/expected.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pakvue {

inline constexpr const char* kPkgFileName = "pakvue.pkg";
inline constexpr const char* kSisFileName = "pakvue.sis";
inline constexpr const char* kMakesisCommandLine = "makesis pakvue.pkg";

// The option codes of one file line (",FT,TA"), empty when none applies.
std::string PkgFileOptions(FileType fileType, std::uint32_t details);

// The texts of the six header fields, as typed (UTF-8).
struct PkgHeaderTexts {
    std::string name;          // Edit4
    std::string uid;           // Edit5, hexadecimal digits without "0x"
    std::string majorVersion;  // Edit6
    std::string minorVersion;  // Edit7
    std::string requisiteUid;  // Edit8
    std::string productName;   // Edit9
};

// A text the description cannot carry: a double quote, CR or LF in it would end its field and start
// new lines of the description's own choosing. `item` names where it stands, `character` what it is.
struct UnsafePkgText {
    std::string item;
    std::string character;
};

// The first text of the header, the program folder or the items that the description cannot carry.
std::optional<UnsafePkgText> findUnsafePkgText(const PkgHeaderTexts& header, const std::vector<PkgListItem>& items,
                                               std::string_view programFolder);

// The error box's text for it.
std::string unsafePkgTextMessage(const UnsafePkgText& unsafe);

// The UID of an embedded package, given the source path text of its component line.
using ComponentUidSource = std::function<platform::Expected<std::uint32_t>(const std::string& sourcePath)>;

// Every line in order, or the component whose UID could not be had. `programFolder` is the text that
// source paths start with (no trailing separator).
platform::Expected<std::vector<std::string>> buildPkgDescription(const PkgHeaderTexts& header,
                                                                 const std::vector<PkgListItem>& items,
                                                                 std::string_view programFolder,
                                                                 const ComponentUidSource& componentUid);

// The lines in the ANSI code page, each ended by CR LF, no byte-order mark.
std::string pkgDescriptionBytes(const std::vector<std::string>& lines);

// The first four bytes of a component's temporary copy, little-endian; the copy is found without
// regard to letter case. A copy shorter than four bytes holds no UID and is refused.
platform::Expected<std::uint32_t> readComponentUid(const std::string& sourcePath);

}  // namespace pakvue
