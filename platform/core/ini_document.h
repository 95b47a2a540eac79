#pragma once
// The lines of an INI file as bytes (in the ANSI code page, or UTF-8 for a file with a mark), with
// Windows' rules for finding sections and keys (letters compared without case, blanks around names
// ignored) and for placing a new key.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
public:
    static IniDocument parse(std::string_view bytes);  // CR, LF or CR LF ends a line
    std::string serialize() const;                    // every line ended by CR LF

    // The value bytes of the first matching key of the first matching section, blanks trimmed.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the value in place, or appends the key after the last line of its section, or appends the
    // section at the end of the file.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // The lines the lookups have looked at since the parse: a read or a write passes over its section a
    // fixed number of times, so a long file costs time in proportion to its length.
    std::size_t linesScanned() const { return linesScanned_; }

private:
    struct KeyLine {
        std::string_view key;
        std::string_view value;
    };
    std::optional<std::size_t> sectionLine(std::string_view section) const;
    std::size_t sectionEnd(std::size_t headerLine) const;
    std::optional<std::size_t> keyLine(std::size_t headerLine, std::string_view key) const;
    static std::optional<KeyLine> splitKeyLine(std::string_view line);
    const std::string& scan(std::size_t line) const;

    std::vector<std::string> lines_;
    mutable std::size_t linesScanned_ = 0;
};

}  // namespace platform
