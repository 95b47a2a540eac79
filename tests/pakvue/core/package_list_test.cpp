// The package list without a window: every edit keeps each item's text, entry and copy name together.

#include "pakvue/core/package_list.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pakvue {

// Declared in pakvue so gtest finds it by argument lookup when printing failing items; Details is
// printed in hex to show which bits changed.
void PrintTo(const PkgListItem& item, std::ostream* out) {
    *out << '{' << item.text << ", " << item.entry.LineType << '/' << static_cast<std::uint32_t>(item.entry.FileType)
         << "/0x" << std::hex << item.entry.Details << std::dec << ", " << item.copyName << '}';
}

}  // namespace pakvue

namespace {

using pakvue::FileType;
using pakvue::PackageList;
using pakvue::PkgListItem;
using pakvue::TFileEntry;

// Details 0x0102, used by the option rows: the low four bits hold 2, and the bits above them must
// survive.
const PkgListItem kApp{"!:\\sys\\app.exe", {0, FileType::Run, 0x0102}, "app.exe"};
const PkgListItem kNotice{"!:\\sys\\notice.txt", {1, FileType::DisplayText, 2}, "notice.txt"};
// The copy name "readme~2.txt" differs from the text's bare name, which shows hasCopyNamed matches
// copy names and not texts.
const PkgListItem kReadme{"readme.txt", {0, FileType::File, 0}, "readme~2.txt"};

// `item` with one part changed.
PkgListItem with(PkgListItem item, const std::function<void(PkgListItem&)>& change) {
    // Copies the item, applies the change, returns the copy, so the shared constants stay
    // unchanged.
    change(item);
    return item;
}

struct EditCase {
    const char* name;
    std::vector<PkgListItem> before;  // top to bottom
    std::function<void(PackageList&)> edit;
    std::vector<PkgListItem> after;
};
// Prints only the row's name, used in the output for a failing row.
void PrintTo(const EditCase& row, std::ostream* out) { *out << row.name; }

// Adds in order, so the first item ends up on top and `before` reads top to bottom.
PackageList listOf(const std::vector<PkgListItem>& items) {
    PackageList list;
    for (const PkgListItem& item : items) list.add(item);
    return list;
}

class PackageListEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(PackageListEdits, KeepEachItemsTextEntryAndCopyTogether) {
    PackageList list = listOf(GetParam().before);
    GetParam().edit(list);
    EXPECT_EQ(list.items(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackageListEdits,
    ::testing::Values(
        EditCase{"an_open_shows_the_package_reversed_in_place_of_the_list", {kReadme},
                 [](PackageList& list) { list.showOpened({kApp, kNotice}); }, {kNotice, kApp}},
        EditCase{"an_open_of_no_files_empties_the_list", {kApp}, [](PackageList& list) { list.showOpened({}); }, {}},
        EditCase{"add_goes_to_the_bottom", {kApp},
                 [](PackageList& list) { list.add(kReadme); }, {kApp, kReadme}},
        EditCase{"rename_changes_the_text_and_the_copy_and_keeps_the_entry", {kApp, kNotice},
                 [](PackageList& list) { list.rename(1, "!:\\other\\n.txt", "n.txt"); },
                 {kApp, with(kNotice, [](PkgListItem& i) { i.text = "!:\\other\\n.txt"; i.copyName = "n.txt"; })}},
        EditCase{"remove_takes_out_that_item_alone", {kApp, kNotice, kReadme},
                 [](PackageList& list) { list.remove(1); }, {kApp, kReadme}},
        EditCase{"swap_moves_text_entry_and_copy_together", {kApp, kNotice, kReadme},
                 [](PackageList& list) { list.swap(1, 2); }, {kApp, kReadme, kNotice}},
        EditCase{"the_record_kind_changes_alone", {kApp},
                 [](PackageList& list) { list.setLineType(0, 6); },
                 {with(kApp, [](PkgListItem& i) { i.entry.LineType = 6; })}},
        EditCase{"the_file_type_changes_and_the_details_stay", {kApp},
                 [](PackageList& list) { list.setFileType(0, FileType::Mime); },
                 {with(kApp, [](PkgListItem& i) { i.entry.FileType = FileType::Mime; })}},
        EditCase{"an_option_replaces_the_low_four_bits_and_keeps_the_run_flag", {kApp},
                 [](PackageList& list) { list.setOption(0, 1); },
                 {with(kApp, [](PkgListItem& i) { i.entry.Details = 0x0101; })}},
        EditCase{"an_option_keeps_the_high_half_of_the_low_byte", {with(kApp, [](PkgListItem& i) { i.entry.Details = 0x12F4; })},
                 [](PackageList& list) { list.setOption(0, 3); },
                 {with(kApp, [](PkgListItem& i) { i.entry.Details = 0x12F3; })}}),
    test_support::RowName{});

// The lookup ignores case, so "APP.EXE" matches "app.exe"; "readme.txt" is only the text's bare
// name and does not match.
TEST(PackageList, KnowsItsCopyNamesWithoutRegardToCase) {
    const PackageList list = listOf({kApp, kReadme});
    EXPECT_TRUE(list.hasCopyNamed("APP.EXE"));
    EXPECT_TRUE(list.hasCopyNamed("Readme~2.txt"));
    EXPECT_FALSE(list.hasCopyNamed("readme.txt"));
}

// Index 1 is past a one-item list, as is swap's second index; each call must throw out_of_range.
TEST(PackageList, RefusesAnIndexPastItsItems) {
    PackageList list = listOf({kApp});
    EXPECT_THROW(list.item(1), std::out_of_range);
    EXPECT_THROW(list.remove(1), std::out_of_range);
    EXPECT_THROW(list.rename(1, "x", "x"), std::out_of_range);
    EXPECT_THROW(list.swap(0, 1), std::out_of_range);
    EXPECT_THROW(list.setOption(1, 0), std::out_of_range);
    // The failed calls must leave the list exactly as it was.
    EXPECT_EQ(list.items(), std::vector<PkgListItem>{kApp});
}

}  // namespace
