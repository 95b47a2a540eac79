#pragma once
// What the hex view shows in each cell, worked out from the bytes alone: row 0 is the heading, column 0
// the row's offset, columns 1-16 the row's bytes in hexadecimal and columns 17-32 the same bytes as
// characters. The view draws what this says; it keeps no object per row, so any size scrolls alike.

#include "pakvue/core/checked_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pakvue {

namespace hex_grid {
inline constexpr int kColumnCount = 33;
inline constexpr int kBytesPerRow = 16;
inline constexpr int kFirstHexColumn = 1;
inline constexpr int kFirstCharacterColumn = 17;
inline constexpr int kOffsetColumnWidth = 55;
inline constexpr int kHexColumnWidth = 17;
inline constexpr int kCharacterColumnWidth = 11;
inline constexpr int kRowHeight = 22;
inline constexpr int kStartRowCount = 2;
}  // namespace hex_grid

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class CellAlignment { Centre, Right };

struct HexCell {
    std::string text;                 // UTF-8; empty: the cell gets no text
    CellAlignment alignment = CellAlignment::Right;
    std::optional<Rgb> background;    // none: the grid's own
};

struct CellPosition {
    int column = 0;
    int row = 0;
};

class HexGridModel {
public:
    HexGridModel();  // takes the characters of the ANSI code page in force

    // The bytes, or the file they are read from, stay the caller's and must outlive their use here.
    void setBytes(std::span<const std::uint8_t> bytes) { bytes_ = CheckedBytes(bytes); }
    void setBytes(const CheckedBytes& bytes) { bytes_ = bytes; }

    // Rows for `byteCount` bytes: (length - 1) div 16 + 2, the division truncating toward zero.
    static std::size_t rowCountFor(std::size_t byteCount);

    // `current` is the grid's current cell; character cells stay empty unless a list item is selected.
    HexCell cell(int column, int row, CellPosition current, bool itemSelected) const;

private:
    CheckedBytes bytes_{std::span<const std::uint8_t>()};
    std::array<std::string, 256> characters_;
};

}  // namespace pakvue
