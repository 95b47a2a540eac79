/*
 * Works out the text, alignment and colour of each hex-view cell on request, reading one byte per
 * cell through CheckedBytes. The constructor fills a 256-entry table with each byte's code-page
 * character once, so a character cell costs only a lookup. A byte's hex cell and character cell
 * lie kBytesPerRow columns apart, and each is shaded when the other is the current cell.
 */
#include "pakvue/core/hex_grid_model.h"

#include "platform/core/codepage.h"

#include <cstdio>

namespace pakvue {
namespace {

constexpr Rgb kHexOfCurrentCharacter{153, 153, 153};
constexpr Rgb kHexBackground{204, 204, 204};
constexpr Rgb kCharacterOfCurrentHex{221, 221, 221};
constexpr std::uint8_t kFirstShownCharacter = 16;  // lower codes show as "."
constexpr char kHeadingOffset[] = "Offset";

std::string hexDigits(std::uint64_t value, int width) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*llX", width, static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

HexGridModel::HexGridModel() {
    for (int code = 0; code < 256; ++code) {
        const char byte = static_cast<char>(code);
        // Each byte from 16 up is converted on its own, one byte at a time.
        characters_[code] = code < kFirstShownCharacter ? std::string(".") : platform::fromAnsi(std::string_view(&byte, 1));
    }
}

std::size_t HexGridModel::rowCountFor(std::size_t byteCount) {
    // 0 bytes give 2 rows; 16 bytes give 15/16+2 = 2 (the heading and one row); 17 bytes give 3.
    return byteCount == 0 ? hex_grid::kStartRowCount : (byteCount - 1) / hex_grid::kBytesPerRow + 2;
}

HexCell HexGridModel::cell(int column, int row, CellPosition current, bool itemSelected) const {
    using namespace hex_grid;
    if (row == 0) {
        if (column == 0) return {kHeadingOffset, CellAlignment::Centre, std::nullopt};
        // Column 1 is headed "0" and column 16 "F"; the character columns get no heading.
        if (column < kFirstCharacterColumn) return {hexDigits(column - kFirstHexColumn, 1), CellAlignment::Centre, std::nullopt};
        return {};
    }
    const std::uint64_t rowStart = static_cast<std::uint64_t>(row - 1) * kBytesPerRow;
    // Row 3 starts at byte 32 and shows "00000020".
    if (column == 0) return {hexDigits(rowStart, 8), CellAlignment::Right, std::nullopt};

    const bool hexCell = column < kFirstCharacterColumn;
    const int byteColumn = hexCell ? column - kFirstHexColumn : column - kFirstCharacterColumn;
    const std::uint64_t index = rowStart + static_cast<std::uint64_t>(byteColumn);
    const auto at = bytes_.range(index, 1);
    // Past the end of the bytes, or past a new end of a file cut short, the cell stays empty.
    if (!at) return {};
    const std::uint8_t byte = (*at)[0];
    // Hex column 3 pairs with character column 19, and the other way round.
    const int partnerColumn = hexCell ? column + kBytesPerRow : column - kBytesPerRow;
    const bool partnerIsCurrent = current.row == row && current.column == partnerColumn;
    if (hexCell)
        return {hexDigits(byte, 2), CellAlignment::Right, partnerIsCurrent ? kHexOfCurrentCharacter : kHexBackground};
    // Hex cells show without a selection; character cells do not.
    if (!itemSelected) return {};
    return {characters_[byte], CellAlignment::Right,
            partnerIsCurrent ? std::optional<Rgb>(kCharacterOfCurrentHex) : std::nullopt};
}

}  // namespace pakvue
