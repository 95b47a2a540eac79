/*
 * Checks how HexGridModel lays bytes out as a grid. Row 0 is a heading, and each further row
 * covers 16 bytes. Column 0 gives the row's offset in eight hex digits, columns 1 to 16 give the
 * bytes in hex, and columns 17 to 32 give the same bytes as characters. cell takes a column, a
 * row, the current cell and whether an item is selected, and returns text, alignment and an
 * optional background. A current cell highlights its partner sixteen columns away in the same row,
 * and character cells are decoded through the ANSI code page, which the cell tests fix and then
 * restore.
 */
#include "pakvue/core/hex_grid_model.h"
#include "platform/core/codepage.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using pakvue::CellAlignment;
using pakvue::HexGridModel;
using pakvue::Rgb;

// Light grey marks each hex cell holding a byte, dark grey the hex cell paired with the current
// character cell, and grey the character cell paired with the current hex cell.
constexpr Rgb kLightGrey{204, 204, 204};
constexpr Rgb kDarkGrey{153, 153, 153};
constexpr Rgb kGrey{221, 221, 221};

struct RowCountRow {
    std::string name;
    std::size_t bytes;
    std::size_t rows;
};

class HexGridRowCount : public ::testing::TestWithParam<RowCountRow> {};

TEST_P(HexGridRowCount, isTheHeadingAndOneRowPerSixteenBytes) {
    // The count is one heading row plus the byte rows rounded up, with at least one byte row: 17
    // bytes give 1 + 2, and 100 << 20 bytes give 1 + 6553600.
    EXPECT_EQ(HexGridModel::rowCountFor(GetParam().bytes), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(, HexGridRowCount,
                         ::testing::Values(RowCountRow{"an_empty_file_has_two_rows", 0, 2},
                                           RowCountRow{"one_byte_has_two_rows", 1, 2},
                                           RowCountRow{"sixteen_bytes_have_two_rows", 16, 2},
                                           RowCountRow{"seventeen_bytes_have_three_rows", 17, 3},
                                           RowCountRow{"thirty_two_bytes_have_three_rows", 32, 3},
                                           RowCountRow{"a_hundred_megabytes_have_6553601_rows", 100u << 20, 6553601}),
                         test_support::RowName());

struct CellRow {
    std::string name;
    int column;
    int row;
    pakvue::CellPosition current;
    bool itemSelected;
    std::string text;
    CellAlignment alignment;
    std::optional<Rgb> background;
};

class HexGridCell : public ::testing::TestWithParam<CellRow> {
protected:
    // Fixing CP1251 gives byte C0 a known character; TearDown sets UTF-8 back for the tests that
    // follow.
    void SetUp() override { platform::setAnsiCodePage("CP1251"); }
    void TearDown() override { platform::setAnsiCodePage("UTF-8"); }
};

// 17 bytes: 00 01 .. 0F on the first row, then C0 alone on the next.
std::vector<std::uint8_t> seventeenBytes() {
    // Seventeen bytes leave the second byte row with a single byte, so cells past the end can be
    // checked.
    std::vector<std::uint8_t> bytes;
    for (std::uint8_t value = 0; value < 16; ++value) bytes.push_back(value);
    bytes.push_back(0xC0);
    return bytes;
}

TEST_P(HexGridCell, showsTheRightTextAlignmentAndColour) {
    const auto bytes = seventeenBytes();
    HexGridModel model;
    model.setBytes(bytes);
    const CellRow& expected = GetParam();
    const pakvue::HexCell cell = model.cell(expected.column, expected.row, expected.current, expected.itemSelected);
    EXPECT_EQ(cell.text, expected.text);
    // An empty cell's alignment is not checked, so rows with empty text may name any alignment.
    if (!expected.text.empty()) {
        EXPECT_EQ(cell.alignment, expected.alignment);
    }
    EXPECT_EQ(cell.background, expected.background);
}

// Row 3 lies past the two byte rows, so a cell at kAway is never the partner of a tested cell.
const pakvue::CellPosition kAway{1, 3};

// Hex column 6 and character column 22 are partners, both showing byte 05. Highlighting needs the
// same row, which is why current {17, 1} leaves cell (1, 2) light grey.
INSTANTIATE_TEST_SUITE_P(
    , HexGridCell,
    ::testing::Values(
        CellRow{"the_heading_of_the_offsets_is_centred", 0, 0, kAway, true, "Offset", CellAlignment::Centre, std::nullopt},
        CellRow{"the_heading_of_hex_column_11_is_A", 11, 0, kAway, true, "A", CellAlignment::Centre, std::nullopt},
        CellRow{"the_heading_over_the_characters_is_empty", 20, 0, kAway, true, "", CellAlignment::Right, std::nullopt},
        CellRow{"row_2_starts_at_offset_10", 0, 2, kAway, true, "00000010", CellAlignment::Right, std::nullopt},
        CellRow{"a_hex_cell_is_light_grey", 16, 1, kAway, true, "0F", CellAlignment::Right, kLightGrey},
        CellRow{"byte_0F_shows_as_a_dot", 32, 1, kAway, true, ".", CellAlignment::Right, std::nullopt},
        CellRow{"byte_C0_shows_through_the_code_page", 17, 2, kAway, true, "\xD0\x90", CellAlignment::Right,
                std::nullopt},
        CellRow{"the_hex_cell_of_the_current_character_cell_is_dark_grey", 6, 1, {22, 1}, true, "05",
                CellAlignment::Right, kDarkGrey},
        CellRow{"the_character_cell_of_the_current_hex_cell_is_grey", 22, 1, {6, 1}, true, ".", CellAlignment::Right,
                kGrey},
        CellRow{"the_partner_column_in_another_row_does_not_count", 1, 2, {17, 1}, true, "C0",
                CellAlignment::Right, kLightGrey},
        CellRow{"past_the_end_a_hex_cell_gets_nothing", 2, 2, kAway, true, "", CellAlignment::Right, std::nullopt},
        CellRow{"past_the_end_a_character_cell_gets_nothing", 18, 2, {2, 2}, true, "", CellAlignment::Right,
                std::nullopt},
        CellRow{"with_no_item_selected_a_character_cell_gets_nothing", 22, 1, {6, 1}, false, "",
                CellAlignment::Right, std::nullopt},
        CellRow{"with_no_item_selected_the_hex_cells_still_show", 6, 1, {22, 1}, false, "05", CellAlignment::Right,
                kDarkGrey}),
    test_support::RowName());

TEST(HexGridEmpty, anEmptyFileShowsOnlyTheOffsetOfRowOne) {
    HexGridModel model;
    // Without setBytes the first byte row still shows offset 00000000, while every other column
    // stays empty.
    EXPECT_EQ(model.cell(0, 1, kAway, true).text, "00000000");
    for (int column = 1; column < pakvue::hex_grid::kColumnCount; ++column)
        EXPECT_EQ(model.cell(column, 1, kAway, true).text, "") << "column " << column;
}

}  // namespace
