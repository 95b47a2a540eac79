#pragma once
// The two objects of a drag: the drop source, and the data object that offers one file list
// in the shell's file-list format.

#include "pakvue/core/drag_drop_info.h"
#include "platform/core/ole.h"

#include <cstdint>
#include <string>

namespace pakvue {

class TFileDropSource : public platform::ole::TInterfacedObject<platform::ole::IDropSource> {
public:
    TFileDropSource();  // takes one reference for its creator

    platform::ole::HRESULT QueryContinueDrag(bool escapePressed, std::uint32_t keyState) override;
    platform::ole::HRESULT GiveFeedback(std::uint32_t effect) override;
};

class THDropDataObject : public platform::ole::TInterfacedObject<platform::ole::IDataObject> {
public:
    THDropDataObject(TDropPoint dropPoint, bool nonClientArea);  // takes one reference for its creator

    void Add(std::string fileName);

    platform::ole::HRESULT GetData(const platform::ole::FORMATETC* format,
                                   platform::ole::STGMEDIUM* medium) override;
    platform::ole::HRESULT GetDataHere(const platform::ole::FORMATETC* format,
                                       platform::ole::STGMEDIUM* medium) override;
    platform::ole::HRESULT QueryGetData(const platform::ole::FORMATETC* format) override;
    platform::ole::HRESULT GetCanonicalFormatEtc(const platform::ole::FORMATETC* formatIn,
                                                 platform::ole::FORMATETC* formatOut) override;
    platform::ole::HRESULT SetData(const platform::ole::FORMATETC* format, platform::ole::STGMEDIUM* medium,
                                   bool release) override;
    platform::ole::HRESULT EnumFormatEtc(std::uint32_t direction, platform::ole::IEnumFORMATETC** place) override;
    platform::ole::HRESULT DAdvise(const platform::ole::FORMATETC* format, std::uint32_t advf,
                                   platform::ole::IAdviseSink* sink, std::uint32_t* connection) override;
    platform::ole::HRESULT DUnadvise(std::uint32_t connection) override;
    platform::ole::HRESULT EnumDAdvise(platform::ole::IEnumSTATDATA** place) override;

    TDragDropInfo DropInfo;
};

// The one format the data object offers: CF_HDROP in global memory.
extern const platform::ole::FORMATETC kHDropFormat;

}  // namespace pakvue
