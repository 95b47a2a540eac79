#include "pakvue/core/pkg_description.h"

#include "platform/core/codepage.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <array>
#include <cstdio>
#include <fstream>

namespace pakvue {

namespace {

constexpr std::array<const char*, 4> kTextButtonCodes = {",TC", ",TS", ",TA", ",TE"};
constexpr std::array<const char*, 3> kRunModeCodes = {",RI", ",RR", ",RB"};
constexpr std::array<const char*, 2> kRunFlagCodes = {",RE", ",RW"};  // second byte 1 and 2
constexpr std::array<const char*, 2> kOpenModeCodes = {",OC", ",OW"};

template <std::size_t N>
std::string codeAt(const std::array<const char*, N>& codes, std::uint32_t index) {
    return index < N ? codes[index] : "";
}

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

std::string hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string PkgFileOptions(std::uint32_t fileType, std::uint32_t details) {
    const std::uint32_t lowByte = details & 0xFF;
    const std::uint32_t secondByte = (details >> 8) & 0xFF;
    switch (fileType) {
    case 0: return ",FF";
    case 1: return ",FT" + codeAt(kTextButtonCodes, lowByte);
    // The run flag counts from 1; a second byte of 0 wraps past the table and adds nothing.
    case 3: return ",FR" + codeAt(kRunModeCodes, lowByte) + codeAt(kRunFlagCodes, secondByte - 1);
    case 4: return ",FN";
    case 5: return ",FM" + codeAt(kOpenModeCodes, lowByte);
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
    if (!(header.requisiteUid + header.productName).empty()) {
        lines.push_back("(0x" + header.requisiteUid + "), 0, 0, 0, {" + inQuotes(header.productName) + "}");
    }
    for (const PkgListItem& item : items) {
        const std::string source = std::string(programFolder) + "\\TEMP\\" + platform::bareName(item.text);
        if (containsSisIgnoringAsciiCase(item.text)) {
            platform::Expected<std::uint32_t> uid = componentUid(source);
            if (!uid) return uid.error();
            lines.push_back("@" + inQuotes(source) + ",(0x" + hex8(*uid) + ")");
            continue;
        }
        const bool hasDestination = item.text.find('\\') != std::string::npos;
        lines.push_back(inQuotes(source) + "-" + inQuotes(hasDestination ? item.text : "") +
                        PkgFileOptions(item.entry.FileType, item.entry.Details));
    }
    return lines;
}

std::string pkgDescriptionBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += platform::toAnsi(line) + "\r\n";
    return bytes;
}

platform::Expected<std::uint32_t> readComponentUid(const std::string& sourcePath) {
    const std::filesystem::path path = platform::resolveIgnoringCase(platform::localPath(sourcePath));
    std::ifstream copy(path, std::ios::binary);
    if (!copy) return platform::Error{path.string(), platform::lastErrorText()};
    unsigned char bytes[4];
    if (!copy.read(reinterpret_cast<char*>(bytes), sizeof bytes)) {
        return platform::Error{path.string(), "Read beyond end of file"};
    }
    return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                      static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace pakvue
