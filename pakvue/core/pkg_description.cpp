/*
 * Turns the header texts and the list items into the lines of a package description, and those
 * lines into bytes on disk. The lines come in a fixed order: the language line, the header line,
 * an optional requisite line, then one line per item in list order. An item whose text holds
 * ".SIS" becomes a component line, with its UID from the caller's ComponentUidSource such as
 * readComponentUid; any other item becomes a file line with its option codes. buildPkgDescription
 * quotes texts as they stand, and findUnsafePkgText is the separate search for a quote, CR or LF
 * in them.
 */
#include "pakvue/core/pkg_description.h"

#include "pakvue/core/hex_text.h"
#include "pakvue/core/temporary_copies.h"
#include "platform/core/codepage.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace pakvue {

namespace {

// These tables are indexed by the option bits of Details, or by the run flag less one; an index
// past the end yields no code.
constexpr std::array<const char*, 4> kTextButtonCodes = {",TC", ",TS", ",TA", ",TE"};
constexpr std::array<const char*, 3> kRunModeCodes = {",RI", ",RR", ",RB"};
constexpr std::array<const char*, 2> kRunFlagCodes = {",RE", ",RW"};  // run flag 1 and 2
constexpr std::array<const char*, 2> kOpenModeCodes = {",OC", ",OW"};

template <std::size_t N>
std::string codeAt(const std::array<const char*, N>& codes, std::uint32_t index) {
    return index < N ? codes[index] : "";
}

// Matches ".SIS" anywhere in the text, not only at its end, so "a.sis.txt" and "x.SISX" both
// match. Only ASCII a to z is folded.
bool containsSisIgnoringAsciiCase(std::string_view text) {
    constexpr std::string_view needle = ".SIS";
    for (std::size_t at = 0; at + needle.size() <= text.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; i < needle.size() && same; ++i) {
            char c = text[at + i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            same = c == needle[i];
        }
        if (same) return true;
    }
    return false;
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

struct CharacterName {
    char character;
    const char* name;
};
// The characters are checked in this order, so a text holding both a quote and an LF is reported
// for the quote.
constexpr CharacterName kCharactersNotCarried[] = {
    {'"', "a double quote"}, {'\r', "a carriage return (CR)"}, {'\n', "a line feed (LF)"}};

std::optional<UnsafePkgText> unsafeIn(std::string item, std::string_view text) {
    for (const CharacterName& unsafe : kCharactersNotCarried)
        if (text.find(unsafe.character) != std::string_view::npos) return UnsafePkgText{std::move(item), unsafe.name};
    return std::nullopt;
}

// A text as the error box shows it: CR and LF written out, so the box stays one line per item.
std::string shownText(std::string_view text) {
    std::string shown;
    // For example, "a\r\nb" is shown as "a<CR><LF>b".
    for (char c : text) shown += c == '\r' ? std::string("<CR>") : c == '\n' ? std::string("<LF>") : std::string(1, c);
    return shown;
}

}  // namespace

std::string PkgFileOptions(FileType fileType, std::uint32_t details) {
    const std::uint32_t option = optionOf(details);
    switch (fileType) {
    case FileType::File: return ",FF";
    // An option past the table, such as 4 for display text, leaves a plain ",FT".
    case FileType::DisplayText: return ",FT" + codeAt(kTextButtonCodes, option);
    // The run flag counts from 1; a run flag of 0 wraps past the table and adds nothing.
    case FileType::Run: return ",FR" + codeAt(kRunModeCodes, option) + codeAt(kRunFlagCodes, runFlagOf(details) - 1);
    case FileType::Null: return ",FN";
    case FileType::Mime: return ",FM" + codeAt(kOpenModeCodes, option);
    default: return "";
    }
}

platform::Expected<std::vector<std::string>> buildPkgDescription(const PkgHeaderTexts& header,
                                                                 const std::vector<PkgListItem>& items,
                                                                 std::string_view programFolder,
                                                                 const ComponentUidSource& componentUid) {
    std::vector<std::string> lines;
    lines.push_back("&EN");
    lines.push_back("#{" + inQuotes(header.name) + "},(0x" + header.uid + ")," + header.majorVersion + "," +
                    header.minorVersion + ",0");
    // The requisite line is written when either the DevID or the Prod ID field is non-empty, and
    // the other one then appears empty.
    if (!(header.requisiteUid + header.productName).empty()) {
        lines.push_back("(0x" + header.requisiteUid + "), 0, 0, 0, {" + inQuotes(header.productName) + "}");
    }
    for (const PkgListItem& item : items) {
        // Each source is the copy's path under the program folder, joined with backslashes
        // whatever the host's separator is.
        const std::string source = std::string(programFolder) + "\\" + kTemporaryFolderName + "\\" + item.copyName;
        if (containsSisIgnoringAsciiCase(item.text)) {
            platform::Expected<std::uint32_t> uid = componentUid(source);
            // The first component whose UID cannot be had ends the build with its error, and no
            // lines are returned.
            if (!uid) return uid.error();
            lines.push_back("@" + inQuotes(source) + ",(0x" + hex8(*uid) + ")");
            continue;
        }
        // A text with a backslash is an install path and becomes the destination; a bare name gets
        // the empty destination "".
        const bool hasDestination = item.text.find('\\') != std::string::npos;
        lines.push_back(inQuotes(source) + "-" + inQuotes(hasDestination ? item.text : "") +
                        PkgFileOptions(item.entry.FileType, item.entry.Details));
    }
    return lines;
}

std::optional<UnsafePkgText> findUnsafePkgText(const PkgHeaderTexts& header, const std::vector<PkgListItem>& items,
                                               std::string_view programFolder) {
    const std::pair<const char*, const std::string*> fields[] = {
        {"Name", &header.name},         {"UID", &header.uid},          {"Ver major", &header.majorVersion},
        {"minor", &header.minorVersion}, {"DevID", &header.requisiteUid}, {"Prod ID", &header.productName}};
    // The header fields are checked first in form order, then the program folder, then each item's
    // text followed by its copy. The first hit is returned.
    for (const auto& [label, text] : fields)
        if (auto unsafe = unsafeIn(std::string("the field \"") + label + "\"", *text)) return unsafe;
    if (auto unsafe = unsafeIn("the program folder \"" + std::string(programFolder) + "\"", programFolder)) return unsafe;
    for (const PkgListItem& item : items) {
        // The label shows CR and LF written out, so the message stays on one line.
        if (auto unsafe = unsafeIn("the item \"" + shownText(item.text) + "\"", item.text)) return unsafe;
        if (auto unsafe = unsafeIn("the copy \"" + shownText(item.copyName) + "\"", item.copyName)) return unsafe;
    }
    return std::nullopt;
}

std::string unsafePkgTextMessage(const UnsafePkgText& unsafe) {
    return "The package cannot be compiled: " + unsafe.item + " holds " + unsafe.character +
           ", which a package description cannot carry.";
}

std::string pkgDescriptionBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    // Each line is converted on its own, and the CR LF is added after conversion.
    for (const std::string& line : lines) bytes += platform::toAnsi(line) + "\r\n";
    return bytes;
}

platform::Expected<std::uint32_t> readComponentUid(const std::string& sourcePath) {
    const std::filesystem::path path = platform::resolveIgnoringCase(platform::localPath(sourcePath));
    std::ifstream copy(path, std::ios::binary);
    if (!copy) return platform::Error{path.string(), std::strerror(errno)};
    unsigned char bytes[4];
    if (!copy.read(reinterpret_cast<char*>(bytes), sizeof bytes)) {
        return platform::Error{path.string(), "Read beyond end of file"};
    }
    // The last byte is widened before its shift, because an int shifted left by 24 can overflow.
    // Bytes 78 56 34 12 give 0x12345678.
    return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                      static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace pakvue
