// The drag source's three classes: the file-list block, the format enumerator, the drop source and
// the data object, with the results a receiver sees.

#include "pakvue/core/drag_drop_info.h"
#include "pakvue/core/enum_format_etc.h"
#include "pakvue/core/file_drop.h"
#include "platform/core/codepage.h"
#include "support/core/row_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace platform::ole;
using pakvue::TDragDropInfo;
using pakvue::TDropPoint;
using pakvue::TEnumFormatEtc;
using pakvue::TFileDropSource;
using pakvue::THDropDataObject;

// Copies the whole global block between a balanced lock and unlock, so the caller may free it
// afterwards.
std::vector<std::uint8_t> blockBytes(HGLOBAL block) {
    const std::uint8_t* at = GlobalLock(block);
    std::vector<std::uint8_t> bytes(at, at + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

std::vector<std::uint8_t> le32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// Five little-endian 32-bit fields: header size 20, the point's x and y, the non-client flag, and
// 0 for single-byte names. Each name follows with its NUL, then one closing NUL, so one name of n
// bytes takes 20 + n + 2 bytes.
std::vector<std::uint8_t> expectedBlock(std::uint32_t x, std::uint32_t y, std::uint32_t nonClient,
                                        const std::vector<std::string>& ansiNames) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t field : {20u, x, y, nonClient, 0u}) {
        const auto piece = le32(field);
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    for (const std::string& name : ansiNames) {
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.push_back(0);
    }
    bytes.push_back(0);
    return bytes;
}

// Row names read like sentences.
constexpr test_support::RowName rowName;

// Sets CP1251 for each test and ends by setting UTF-8, not whatever was set before.
class CodePage : public ::testing::Test {
protected:
    void SetUp() override { platform::setAnsiCodePage("CP1251"); }
    void TearDown() override { platform::setAnsiCodePage("UTF-8"); }
};

struct BlockCase {
    const char* name;
    TDropPoint point;
    bool nonClient;
    // Given in UTF-8; the block must hold them converted to the code page.
    std::vector<std::string> utf8Names;
    std::vector<std::uint8_t> expected;
};
void PrintTo(const BlockCase& row, std::ostream* out) { *out << row.name; }

class FileListBlock : public CodePage, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(FileListBlock, HoldsTheDropFilesHeaderAndTheNamesInTheCodePage) {
    const BlockCase& c = GetParam();
    TDragDropInfo info(c.point, c.nonClient);
    for (const std::string& name : c.utf8Names) info.Add(name);
    // Each call builds a new global block, which this test owns and frees.
    HGLOBAL block = info.CreateHDrop();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->flags, 0x2042u);
    EXPECT_EQ(blockBytes(block), c.expected);
    GlobalFree(block);
}

// The first name has 13 characters, so its block is 20 + 13 + 2 = 35 bytes. A true non-client flag
// is written as 0xFFFFFFFF and false as 0. x = -3 appears as 0xFFFFFFFD, and eight UTF-8 bytes
// become four code-page bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileListBlock,
    ::testing::Values(
        BlockCase{"one_name_of_length_n_takes_20_plus_n_plus_2_bytes", {0, 0}, true, {"/p\\Temp\\a.txt"},
                  expectedBlock(0, 0, 0xFFFFFFFF, {"/p\\Temp\\a.txt"})},
        BlockCase{"no_names_leave_only_the_header_and_the_closing_nul", {0, 0}, false, {},
                  expectedBlock(0, 0, 0, {})},
        BlockCase{"two_names_follow_each_other_after_their_nuls_with_the_point_written", {-3, 7}, false,
                  {"a", "bc"}, expectedBlock(0xFFFFFFFD, 7, 0, {"a", "bc"})},
        BlockCase{"a_cyrillic_name_is_written_as_single_bytes_of_the_code_page", {0, 0}, true,
                  {"\xD1\x82\xD0\xB5\xD0\xBC\xD0\xB0"},
                  expectedBlock(0, 0, 0xFFFFFFFF, {"\xF2\xE5\xEC\xE0"})}),
    rowName);

// --- the enumerator ---------------------------------------------------------------------------

struct EnumStep {
    // What to call and with which count, the result expected, the count Next must report, and
    // FormatIndex after the call.
    enum Kind { Next, Skip, Reset } kind;
    std::uint32_t count;
    HRESULT result;
    std::uint32_t fetched;  // Next only
    std::int32_t indexAfter;
};

struct EnumCase {
    const char* name;
    std::vector<EnumStep> steps;
};
void PrintTo(const EnumCase& row, std::ostream* out) { *out << row.name; }

class FormatEnumerator : public ::testing::TestWithParam<EnumCase> {};

TEST_P(FormatEnumerator, AnswersEachStepOverTheOneRecordTable) {
    // A table of one record, starting at index 0.
    TEnumFormatEtc enumerator(&pakvue::kHDropFormat, 1, 0);
    for (const EnumStep& step : GetParam().steps) {
        FORMATETC records[4]{};
        // 99 makes a count that Next never wrote show up as a mismatch.
        std::uint32_t fetched = 99;
        HRESULT result = S_OK;
        switch (step.kind) {
        case EnumStep::Next: result = enumerator.Next(step.count, records, &fetched); break;
        case EnumStep::Skip: result = enumerator.Skip(step.count); break;
        case EnumStep::Reset: result = enumerator.Reset(); break;
        }
        EXPECT_EQ(result, step.result);
        EXPECT_EQ(enumerator.FormatIndex, step.indexAfter);
        if (step.kind == EnumStep::Next) {
            EXPECT_EQ(fetched, step.fetched);
            if (step.fetched == 1) {
                EXPECT_EQ(records[0].cfFormat, CF_HDROP);
                EXPECT_EQ(records[0].ptd, nullptr);
                EXPECT_EQ(records[0].dwAspect, DVASPECT_CONTENT);
                EXPECT_EQ(records[0].lindex, -1);
                EXPECT_EQ(records[0].tymed, TYMED_HGLOBAL);
            }
        }
    }
}

// With one record, asking for two gives one with S_FALSE, then none with the index staying at 1.
// Skip past the end gives S_FALSE and holds the index at the count of 1, even for 0xFFFFFFFF where
// a wrapped sum would land near 0. Reset goes back to 0, so the record is handed out again.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatEnumerator,
    ::testing::Values(
        EnumCase{"next_asking_for_no_record_gives_none_and_s_ok", {{EnumStep::Next, 0, S_OK, 0, 0}}},
        EnumCase{"next_asking_for_one_gives_it_and_s_ok", {{EnumStep::Next, 1, S_OK, 1, 1}}},
        EnumCase{"next_asking_for_two_gives_one_then_none_both_s_false",
                 {{EnumStep::Next, 2, S_FALSE, 1, 1}, {EnumStep::Next, 2, S_FALSE, 0, 1}}},
        EnumCase{"skip_by_one_then_one_more_runs_off_the_end",
                 {{EnumStep::Skip, 1, S_OK, 0, 1}, {EnumStep::Skip, 1, S_FALSE, 0, 1}}},
        EnumCase{"skip_by_zero_gives_s_ok", {{EnumStep::Skip, 0, S_OK, 0, 0}}},
        EnumCase{"skip_by_the_largest_unsigned_count_stops_at_the_end",
                 {{EnumStep::Skip, 0xFFFFFFFF, S_FALSE, 0, 1}}},
        EnumCase{"reset_after_the_end_hands_the_record_out_again",
                 {{EnumStep::Next, 1, S_OK, 1, 1}, {EnumStep::Reset, 0, S_OK, 0, 0},
                  {EnumStep::Next, 1, S_OK, 1, 1}}}),
    rowName);

TEST(FormatEnumeratorNext, StoresNothingWhenNoPlaceForTheCountIsGiven) {
    TEnumFormatEtc enumerator(&pakvue::kHDropFormat, 1, 0);
    FORMATETC record{};
    // With a null place for the count, the record is still written and S_OK returned.
    EXPECT_EQ(enumerator.Next(1, &record, nullptr), S_OK);
    EXPECT_EQ(record.cfFormat, CF_HDROP);
}

TEST(FormatEnumeratorClone, KeepsThePositionAndTakesOneReference) {
    auto* original = new TEnumFormatEtc(&pakvue::kHDropFormat, 1, 0);
    // Built directly, the enumerator is expected to hold one reference after this single AddRef,
    // which adopt then owns. The final count of 1 shows that Clone added none to the original.
    original->AddRef();
    auto held = InterfacePtr<IEnumFORMATETC>::adopt(original);
    FORMATETC record{};
    ASSERT_EQ(original->Next(1, &record, nullptr), S_OK);

    IEnumFORMATETC* place = original;  // a filled place is cleared first
    // The clone starts where the original stands, index 1 after one Next, so its Next finds
    // nothing: S_FALSE and a count of 0.
    ASSERT_EQ(original->Clone(&place), S_OK);
    ASSERT_NE(place, original);
    auto clone = InterfacePtr<IEnumFORMATETC>::adopt(place);
    EXPECT_EQ(static_cast<TEnumFormatEtc*>(place)->RefCount(), 1u);
    std::uint32_t fetched = 9;
    EXPECT_EQ(clone->Next(1, &record, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(original->RefCount(), 1u);
}

// --- the drop source --------------------------------------------------------------------------

struct ContinueCase {
    const char* name;
    bool escape;
    // Mouse and key bits: 0x0001 the left button, 0x0002 the right, 0x0004 Shift.
    std::uint32_t keyState;
    HRESULT result;
};
void PrintTo(const ContinueCase& row, std::ostream* out) { *out << row.name; }

class DropSourceContinue : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(DropSourceContinue, Answers) {
    // adopt takes over the constructor's single reference, so nothing leaks when the test ends.
    auto source = InterfacePtr<TFileDropSource>::adopt(new TFileDropSource);
    // Escape cancels whatever the buttons show. Otherwise only the left button decides, and its
    // release drops even while the right one is held.
    EXPECT_EQ(source->QueryContinueDrag(GetParam().escape, GetParam().keyState), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropSourceContinue,
    ::testing::Values(ContinueCase{"escape_cancels_even_with_the_left_button_down", true, 0x0001, DRAGDROP_S_CANCEL},
                      ContinueCase{"the_left_button_still_down_goes_on", false, 0x0001, S_OK},
                      ContinueCase{"the_left_button_down_with_shift_goes_on", false, 0x0005, S_OK},
                      ContinueCase{"the_left_button_released_drops", false, 0x0000, DRAGDROP_S_DROP},
                      ContinueCase{"only_the_right_button_down_drops", false, 0x0002, DRAGDROP_S_DROP}),
    rowName);

TEST(DropSourceFeedback, LeavesTheDefaultCursorsForNoneCopyAndLinkOnly) {
    auto source = InterfacePtr<TFileDropSource>::adopt(new TFileDropSource);
    // Only the exact values none (0), copy (1) and link (4) get the system cursors. Move (2) and
    // any combination, including copy with the scroll bit 0x80000000, get S_OK.
    const std::vector<std::pair<std::uint32_t, HRESULT>> rows = {
        {0, DRAGDROP_S_USEDEFAULTCURSORS}, {1, DRAGDROP_S_USEDEFAULTCURSORS},
        {4, DRAGDROP_S_USEDEFAULTCURSORS}, {2, S_OK},
        {3, S_OK}, {5, S_OK}, {0x80000001, S_OK}};
    for (const auto& [effect, result] : rows) EXPECT_EQ(source->GiveFeedback(effect), result) << effect;
}

// --- the data object --------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    // Fields in order: clipboard format (15 is CF_HDROP), target device, aspect (1 is content),
    // index, and medium bits (1 global memory, 4 a stream).
    FORMATETC format;
    HRESULT result;
};
void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }

class DataObjectFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DataObjectFormat, QueryGetDataAndGetDataAgree) {
    auto data = InterfacePtr<THDropDataObject>::adopt(new THDropDataObject({0, 0}, true));
    data->Add("x");
    const FormatCase& c = GetParam();
    EXPECT_EQ(data->QueryGetData(&c.format), c.result);

    // Each field starts filled with something else: medium kind 77, a handle pointing at the
    // medium itself, and the object as releaser. This way the test sees GetData overwrite all
    // three, also when it refuses.
    STGMEDIUM medium{77, reinterpret_cast<HGLOBAL>(&medium), data.get()};  // filled: GetData clears it
    EXPECT_EQ(data->GetData(&c.format, &medium), c.result);
    EXPECT_EQ(medium.pUnkForRelease, nullptr);
    if (c.result == S_OK) {
        EXPECT_EQ(medium.tymed, TYMED_HGLOBAL);
        ASSERT_NE(medium.hGlobal, nullptr);
        // One name "x": 20 + 1 + 2 = 23 bytes.
        EXPECT_EQ(GlobalSize(medium.hGlobal), 20u + 1u + 2u);
        ReleaseStgMedium(medium);
    } else {
        EXPECT_EQ(medium.tymed, TYMED_NULL);
        EXPECT_EQ(medium.hGlobal, nullptr);
    }
}

// The medium must be exactly global memory, so 1 | 4 is refused even though it includes that bit.
// Device and index are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataObjectFormat,
    ::testing::Values(
        FormatCase{"the_file_list_in_global_memory_is_given", {15, nullptr, 1, -1, 1}, S_OK},
        FormatCase{"target_device_and_index_are_not_looked_at",
                   {15, reinterpret_cast<DVTARGETDEVICE*>(8), 1, 5, 1}, S_OK},
        FormatCase{"global_memory_together_with_another_medium_bit_is_refused", {15, nullptr, 1, -1, 1 | 4},
                   DV_E_FORMATETC},
        FormatCase{"another_medium_alone_is_refused", {15, nullptr, 1, -1, 4}, DV_E_FORMATETC},
        FormatCase{"another_clipboard_format_is_refused", {1, nullptr, 1, -1, 1}, DV_E_FORMATETC},
        FormatCase{"another_aspect_is_refused", {15, nullptr, 2, -1, 1}, DV_E_FORMATETC}),
    rowName);

// Two requests give two distinct handles with equal bytes, each released by its own
// ReleaseStgMedium.
TEST(DataObject, EveryRequestBuildsANewBlock) {
    auto data = InterfacePtr<THDropDataObject>::adopt(new THDropDataObject({0, 0}, true));
    data->Add("name");
    STGMEDIUM first, second;
    ASSERT_EQ(data->GetData(&pakvue::kHDropFormat, &first), S_OK);
    ASSERT_EQ(data->GetData(&pakvue::kHDropFormat, &second), S_OK);
    EXPECT_NE(first.hGlobal, second.hGlobal);
    EXPECT_EQ(blockBytes(first.hGlobal), blockBytes(second.hGlobal));
    ReleaseStgMedium(first);
    ReleaseStgMedium(second);
}

TEST(DataObject, TheOtherOperationsGiveThePlatformsRefusals) {
    auto data = InterfacePtr<THDropDataObject>::adopt(new THDropDataObject({0, 0}, true));
    STGMEDIUM medium;
    // Refused even for the one format GetData accepts.
    EXPECT_EQ(data->GetDataHere(&pakvue::kHDropFormat, &medium), DV_E_FORMATETC);
    EXPECT_EQ(data->SetData(&pakvue::kHDropFormat, &medium, true), E_NOTIMPL);

    // Filled with a non-null device, so the test sees GetCanonicalFormatEtc clear it while still
    // refusing.
    FORMATETC out{15, reinterpret_cast<DVTARGETDEVICE*>(8), 1, -1, 1};
    EXPECT_EQ(data->GetCanonicalFormatEtc(&pakvue::kHDropFormat, &out), E_NOTIMPL);
    EXPECT_EQ(out.ptd, nullptr);

    std::uint32_t connection = 0;
    EXPECT_EQ(data->DAdvise(&pakvue::kHDropFormat, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(data->DUnadvise(1), OLE_E_ADVISENOTSUPPORTED);
    // A non-null place shows that the refusal also clears the out pointer.
    IEnumSTATDATA* statPlace = reinterpret_cast<IEnumSTATDATA*>(8);
    EXPECT_EQ(data->EnumDAdvise(&statPlace), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(statPlace, nullptr);
}

TEST(DataObject, EnumFormatEtcOffersTheOneFormatForGettingOnly) {
    auto data = InterfacePtr<THDropDataObject>::adopt(new THDropDataObject({0, 0}, true));
    // Starts non-null, so each refusal below must be seen to clear it.
    IEnumFORMATETC* place = reinterpret_cast<IEnumFORMATETC*>(8);
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &place), E_NOTIMPL);
    EXPECT_EQ(place, nullptr);
    EXPECT_EQ(data->EnumFormatEtc(7, &place), E_NOTIMPL);
    EXPECT_EQ(place, nullptr);

    // The enumerator handed out holds one reference, owned by adopt, and covers one format from
    // index 0. The record it gives is one that QueryGetData accepts.
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &place), S_OK);
    auto enumerator = InterfacePtr<IEnumFORMATETC>::adopt(place);
    auto* concrete = static_cast<TEnumFormatEtc*>(place);
    EXPECT_EQ(concrete->RefCount(), 1u);
    EXPECT_EQ(concrete->FormatCount, 1);
    EXPECT_EQ(concrete->FormatIndex, 0);
    FORMATETC record{};
    std::uint32_t fetched = 0;
    EXPECT_EQ(enumerator->Next(1, &record, &fetched), S_OK);
    EXPECT_EQ(data->QueryGetData(&record), S_OK);
}

TEST(DataObject, KeepsTheDropPointAndNonClientFlagOfItsCreation) {
    // DropInfo keeps the point and flag given at creation and collects every name Add appends.
    auto data = InterfacePtr<THDropDataObject>::adopt(new THDropDataObject({4, 5}, false));
    data->Add("f");
    EXPECT_EQ(data->DropInfo.DropPoint.x, 4);
    EXPECT_EQ(data->DropInfo.DropPoint.y, 5);
    EXPECT_FALSE(data->DropInfo.NonClientArea);
    EXPECT_EQ(data->DropInfo.FileList, std::vector<std::string>{"f"});
}

// --- reference counting -----------------------------------------------------------------------

TEST(ReferenceCounting, ConstructorsTakeOneReferenceAndTheSystemsReferencesNeverFreeThem) {
    // Each constructor leaves a count of 1. The last Release below takes it back to 0, and neither
    // pointer is used after that.
    auto* data = new THDropDataObject({0, 0}, true);
    auto* source = new TFileDropSource;
    EXPECT_EQ(data->RefCount(), 1u);
    EXPECT_EQ(source->RefCount(), 1u);

    void* asked = nullptr;
    // QueryInterface adds a reference; releasing it at once leaves data at 1.
    ASSERT_EQ(data->QueryInterface(IID_IDataObject, &asked), S_OK);
    EXPECT_EQ(asked, static_cast<IDataObject*>(data));
    static_cast<IUnknown*>(asked)->Release();
    // This reference raises source to 2 and AddRef to 3. The two Releases bring it back to 1, the
    // second returning the reference that QueryInterface gave.
    ASSERT_EQ(source->QueryInterface(IID_IUnknown, &asked), S_OK);
    EXPECT_EQ(source->AddRef(), 3u);
    EXPECT_EQ(source->Release(), 2u);
    EXPECT_EQ(source->Release(), 1u);
    EXPECT_EQ(data->RefCount(), 1u);
    EXPECT_EQ(source->RefCount(), 1u);
    EXPECT_EQ(data->Release(), 0u);
    EXPECT_EQ(source->Release(), 0u);
}

TEST(ReferenceCounting, QueryInterfaceRefusesInterfacesTheClassDoesNotDeclare) {
    auto source = InterfacePtr<TFileDropSource>::adopt(new TFileDropSource);
    // A non-null place shows that a refused interface clears the out pointer and leaves the count
    // unchanged.
    void* asked = reinterpret_cast<void*>(8);
    EXPECT_EQ(source->QueryInterface(IID_IDataObject, &asked), E_NOINTERFACE);
    EXPECT_EQ(asked, nullptr);
    EXPECT_EQ(source->RefCount(), 1u);
}

}  // namespace
