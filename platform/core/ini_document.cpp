/*
 * Holds an INI file as its lines, without their ends, and answers lookups by scanning them: a
 * section runs from its header to the next header, and keys are matched within it without regard
 * to case. A write changes or inserts a single line, so comments, blank lines and the spelling of
 * untouched lines survive. Every line read through scan is counted in linesScanned_.
 */
#include "ini_document.h"

#include "letter_case.h"

#include <algorithm>

namespace platform {
namespace {

// Only spaces and tabs count as blanks; text that is all blank gives an empty view.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The name of a section header line ("[name]", blanks allowed around it and the name), or nothing.
std::optional<std::string_view> sectionName(std::string_view line) {
    std::string_view text = trimmed(line);
    if (text.empty() || text.front() != '[') return std::nullopt;
    text.remove_prefix(1);
    // Everything after the first ']' is ignored, and a missing ']' takes the rest: " [ Main ] x"
    // gives "Main".
    return trimmed(text.substr(0, text.find(']')));
}

}  // namespace

IniDocument IniDocument::parse(std::string_view bytes) {
    IniDocument document;
    // One allocation for the lines, not a growing copy of them all for a file of many keys.
    const auto lineEnds = std::ranges::count(bytes, '\n') + std::ranges::count(bytes, '\r');
    document.lines_.reserve(static_cast<std::size_t>(lineEnds) + 1);
    while (!bytes.empty()) {
        auto end = bytes.find_first_of("\r\n");
        document.lines_.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        // A CR alone, an LF alone and a CR LF pair each end one line: "a\r\nb\rc\n" gives "a",
        // "b", "c", and a final line end adds no empty line.
        const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        bytes.remove_prefix(end + (crLf ? 2 : 1));
    }
    return document;
}

std::string IniDocument::serialize() const {
    std::size_t size = 0;
    // Two bytes per line for the CR LF that each one gets, the last line included.
    for (const auto& line : lines_) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines_) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<IniDocument::KeyLine> IniDocument::splitKeyLine(std::string_view line) {
    std::string_view text = trimmed(line);
    // A line starting with ';' is a comment even when it holds an '='.
    if (text.empty() || text.front() == ';') return std::nullopt;
    auto equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // " Key = a=b " splits at the first '=' into key "Key" and value "a=b".
    return KeyLine{trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1))};
}

const std::string& IniDocument::scan(std::size_t line) const {
    ++linesScanned_;
    return lines_[line];
}

std::optional<std::size_t> IniDocument::sectionLine(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // The first header with the name wins; a later one of the same name is never read.
        auto name = sectionName(scan(i));
        if (name && sameIgnoringCase(*name, trimmed(section))) return i;
    }
    return std::nullopt;
}

// Lines before the first header belong to no section and are never found by key.
std::size_t IniDocument::sectionEnd(std::size_t headerLine) const {
    std::size_t i = headerLine + 1;
    while (i < lines_.size() && !sectionName(scan(i))) ++i;
    return i;
}

std::optional<std::size_t> IniDocument::keyLine(std::size_t headerLine, std::string_view key) const {
    std::size_t end = sectionEnd(headerLine);
    for (std::size_t i = headerLine + 1; i < end; ++i) {
        auto entry = splitKeyLine(scan(i));
        if (entry && sameIgnoringCase(entry->key, trimmed(key))) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    auto header = sectionLine(section);
    if (!header) return std::nullopt;
    auto line = keyLine(*header, key);
    if (!line) return std::nullopt;
    return std::string(splitKeyLine(lines_[*line])->value);
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    // The value goes in as given, untrimmed; a later lookup trims it.
    std::string entry = std::string(trimmed(key)) + "=" + std::string(value);
    auto header = sectionLine(section);
    if (!header) {
        // A missing section is appended at the end of the file, holding only this key.
        lines_.push_back("[" + std::string(trimmed(section)) + "]");
        lines_.push_back(entry);
        return;
    }
    if (auto line = keyLine(*header, key)) {
        // The key keeps its spelling in the file; only the value changes.
        std::string existingKey(splitKeyLine(lines_[*line])->key);
        lines_[*line] = existingKey + "=" + std::string(value);
        return;
    }
    // After the section's last non-blank line, so the blank lines that set it apart stay after it.
    std::size_t end = sectionEnd(*header);
    std::size_t last = *header;
    for (std::size_t i = *header + 1; i < end; ++i) {
        if (!trimmed(scan(i)).empty()) last = i;
    }
    // With the header at 0, keys at 1 and 2, a blank at 3 and the next header at 4, last is 2 and
    // the key goes in at 3, before the blank.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1), entry);
}

}  // namespace platform
