/*
 * Implements the drag source and the data object that hands the dragged files to the drop target
 * as CF_HDROP in global memory. Names are collected through Add into DropInfo, and GetData builds
 * a fresh HDROP from them on each request once QueryGetData accepts the format. EnumFormatEtc
 * lists kHDropFormat as the only format. Writing data, advise sinks and canonical formats are all
 * answered with their error codes.
 */
#include "pakvue/core/file_drop.h"

#include "pakvue/core/enum_format_etc.h"

namespace pakvue {

using namespace platform::ole;

// lindex -1 asks for all of the data; a null ptd means no particular target device.
const FORMATETC kHDropFormat{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

TFileDropSource::TFileDropSource() { AddRef(); }

// Escape cancels the drag, a held left button keeps it going, and releasing the button drops.
HRESULT TFileDropSource::QueryContinueDrag(bool escapePressed, std::uint32_t keyState) {
    if (escapePressed) return DRAGDROP_S_CANCEL;
    if (keyState & MK_LBUTTON) return S_OK;
    return DRAGDROP_S_DROP;
}

// None, copy and link use the system's default cursors; any other effect, such as move, returns
// S_OK instead.
HRESULT TFileDropSource::GiveFeedback(std::uint32_t effect) {
    switch (effect) {
    case DROPEFFECT_NONE:
    case DROPEFFECT_COPY:
    case DROPEFFECT_LINK:
        return DRAGDROP_S_USEDEFAULTCURSORS;
    default:
        return S_OK;
    }
}

THDropDataObject::THDropDataObject(TDropPoint dropPoint, bool nonClientArea)
    : DropInfo(dropPoint, nonClientArea) {
    AddRef();
}

void THDropDataObject::Add(std::string fileName) { DropInfo.Add(std::move(fileName)); }

HRESULT THDropDataObject::GetData(const FORMATETC* format, STGMEDIUM* medium) {
    *medium = STGMEDIUM{};
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = DropInfo.CreateHDrop();
    return S_OK;
}

HRESULT THDropDataObject::GetDataHere(const FORMATETC*, STGMEDIUM*) { return DV_E_FORMATETC; }

HRESULT THDropDataObject::QueryGetData(const FORMATETC* format) {
    // Aspect, clipboard format and medium must all match; lindex and ptd are not checked.
    const bool offered = format->dwAspect == DVASPECT_CONTENT && format->cfFormat == CF_HDROP &&
                         format->tymed == TYMED_HGLOBAL;
    return offered ? S_OK : DV_E_FORMATETC;
}

HRESULT THDropDataObject::GetCanonicalFormatEtc(const FORMATETC*, FORMATETC* formatOut) {
    // ptd is nulled even though the call is refused, so the caller never reads an unset device
    // pointer.
    formatOut->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT THDropDataObject::SetData(const FORMATETC*, STGMEDIUM*, bool) { return E_NOTIMPL; }

HRESULT THDropDataObject::EnumFormatEtc(std::uint32_t direction, IEnumFORMATETC** place) {
    if (!place) return E_POINTER;
    *place = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    // One entry starting at index 0; the reference AddRef takes is the one handed back through
    // place.
    auto* enumerator = new TEnumFormatEtc(&kHDropFormat, 1, 0);
    enumerator->AddRef();
    *place = enumerator;
    return S_OK;
}

HRESULT THDropDataObject::DAdvise(const FORMATETC*, std::uint32_t, IAdviseSink*, std::uint32_t*) {
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT THDropDataObject::DUnadvise(std::uint32_t) { return OLE_E_ADVISENOTSUPPORTED; }

HRESULT THDropDataObject::EnumDAdvise(IEnumSTATDATA** place) {
    if (place) *place = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

}  // namespace pakvue
