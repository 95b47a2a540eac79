#include "ini.h"

#include "files.h"
#include "ini_document.h"
#include "ini_file_text.h"

#include <cstdint>
#include <optional>

namespace platform {
namespace {

// GetPrivateProfileString reads into a buffer of 2048 characters, the last one the terminating NUL.
constexpr std::size_t kMaxValueCharacters = 2047;

struct LoadedIni {
    IniDocument document;
    TextMark mark = TextMark::None;
};

// A missing file is an empty one; a file that is there but cannot be read gives its error, so that a
// write never replaces settings it could not see.
Expected<LoadedIni> load(const std::filesystem::path& file) {
    if (!fileExists(file)) return LoadedIni{};
    auto bytes = readWholeFile(file);
    if (!bytes) return bytes.error();
    IniFileText text = decodeIniFile(*bytes);
    return LoadedIni{IniDocument::parse(text.text), text.mark};
}

// A value wholly enclosed in a pair of double or single quotes loses them, as Windows reads it.
std::string_view withoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The first `count` characters of UTF-8 text.
std::string firstCharacters(std::string text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && seen++ == count) {
            text.resize(i);
            break;
        }
    }
    return text;
}

std::optional<std::string> readValue(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key) {
    auto loaded = load(file);
    if (!loaded) return std::nullopt;
    const TextMark mark = loaded->mark;
    auto raw = loaded->document.value(toIniText(mark, section), toIniText(mark, key));
    if (!raw) return std::nullopt;
    return firstCharacters(fromIniText(mark, withoutQuotes(*raw)), kMaxValueCharacters);
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// GetPrivateProfileInt's reading: an optional sign, "0x" for hexadecimal, then the digits up to the first
// character that is none; no digits at all read as 0. Overflow wraps as the 32-bit arithmetic does.
int integerOf(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint32_t base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint32_t value = 0;
    for (char c : text) {
        auto digit = static_cast<std::uint32_t>(digitValue(c));
        if (digit >= base) break;
        value = value * base + digit;
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

}  // namespace

std::string iniReadString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                          std::string_view fallback) {
    auto value = readValue(file, section, key);
    return value ? *value : std::string(fallback);
}

int iniReadInt(const std::filesystem::path& file, std::string_view section, std::string_view key, int fallback) {
    auto value = readValue(file, section, key);
    if (!value || value->empty()) return fallback;
    return integerOf(*value);
}

bool iniReadBool(const std::filesystem::path& file, std::string_view section, std::string_view key, bool fallback) {
    return iniReadInt(file, section, key, fallback ? 1 : 0) != 0;
}

std::optional<Error> iniWriteString(const std::filesystem::path& file, std::string_view section,
                                    std::string_view key, std::string_view value) {
    auto loaded = load(file);
    if (!loaded) return loaded.error();
    const TextMark mark = loaded->mark;
    loaded->document.setValue(toIniText(mark, section), toIniText(mark, key), toIniText(mark, value));
    return writeFileAtomic(file, encodeIniFile({mark, loaded->document.serialize()}));
}

std::optional<Error> iniWriteInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                 int value) {
    return iniWriteString(file, section, key, std::to_string(value));
}

std::optional<Error> iniWriteBool(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                  bool value) {
    return iniWriteInt(file, section, key, value ? 1 : 0);
}

}  // namespace platform
