#pragma once
// The names a drag offers and the file-list block (the DROPFILES layout) built from them.

#include "platform/core/ole.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pakvue {

struct TDropPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class TDragDropInfo {
public:
    TDragDropInfo(TDropPoint dropPoint, bool nonClientArea);

    void Add(std::string fileName);  // UTF-8; written in the ANSI code page
    // A new block for the receiver to free; null when the memory cannot be had.
    platform::ole::HGLOBAL CreateHDrop() const;

    bool NonClientArea;
    TDropPoint DropPoint;
    std::vector<std::string> FileList;
};

// Layout of the block's header.
inline constexpr std::uint32_t kDropFilesHeaderSize = 20;
inline constexpr std::uint32_t kDropFilesAllocFlags =
    platform::ole::GMEM_MOVEABLE | platform::ole::GMEM_ZEROINIT | platform::ole::GMEM_SHARE;

}  // namespace pakvue
