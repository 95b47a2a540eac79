/*
 * Keeps a cursor over the borrowed table: Next copies from FormatIndex onward, Skip advances it,
 * Reset rewinds it, and Clone makes a new enumerator at the same position over the same table.
 */
#include "pakvue/core/enum_format_etc.h"

namespace pakvue {

using namespace platform::ole;

TEnumFormatEtc::TEnumFormatEtc(const FORMATETC* formatList, std::int32_t formatCount,
                               std::int32_t formatIndex)
    : FormatList(formatList), FormatCount(formatCount), FormatIndex(formatIndex) {}

HRESULT TEnumFormatEtc::Next(std::uint32_t wanted, FORMATETC* records, std::uint32_t* fetched) {
    std::uint32_t copied = 0;
    while (copied < wanted && FormatIndex < FormatCount) {
        records[copied] = FormatList[FormatIndex];
        ++FormatIndex;
        ++copied;
    }
    if (fetched) *fetched = copied;
    // S_FALSE when the table ran out first; for example, wanting 3 with 2 left copies 2.
    return copied == wanted ? S_OK : S_FALSE;
}

HRESULT TEnumFormatEtc::Skip(std::uint32_t count) {
    // The remainder is computed in 64 bits, so a count above INT32_MAX cannot overflow the
    // comparison.
    const auto remaining = static_cast<std::int64_t>(FormatCount) - FormatIndex;
    if (static_cast<std::int64_t>(count) > remaining) {
        FormatIndex = FormatCount;
        return S_FALSE;
    }
    FormatIndex += static_cast<std::int32_t>(count);
    return S_OK;
}

HRESULT TEnumFormatEtc::Reset() {
    FormatIndex = 0;
    return S_OK;
}

HRESULT TEnumFormatEtc::Clone(IEnumFORMATETC** place) {
    if (!place) return E_POINTER;
    *place = nullptr;
    auto* clone = new TEnumFormatEtc(FormatList, FormatCount, FormatIndex);
    // This reference is the one the caller receives through place.
    clone->AddRef();
    *place = clone;
    return S_OK;
}

}  // namespace pakvue
