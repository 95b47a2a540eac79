#pragma once
// An enumerator over a table of format descriptions that it does not own.

#include "platform/core/ole.h"

#include <cstdint>

namespace pakvue {

class TEnumFormatEtc : public platform::ole::TInterfacedObject<platform::ole::IEnumFORMATETC> {
public:
    // Takes no reference: whoever stores it in a result place takes one.
    TEnumFormatEtc(const platform::ole::FORMATETC* formatList, std::int32_t formatCount,
                   std::int32_t formatIndex);

    platform::ole::HRESULT Next(std::uint32_t wanted, platform::ole::FORMATETC* records,
                                std::uint32_t* fetched) override;
    platform::ole::HRESULT Skip(std::uint32_t count) override;
    platform::ole::HRESULT Reset() override;
    platform::ole::HRESULT Clone(platform::ole::IEnumFORMATETC** place) override;

    const platform::ole::FORMATETC* FormatList;
    std::int32_t FormatCount;
    std::int32_t FormatIndex;
};

}  // namespace pakvue
