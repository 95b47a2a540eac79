/*
 * Builds the DROPFILES block a drop target reads: a 20-byte header, then each name in the ANSI
 * code page ended by NUL, then one more NUL ending the list. The size is counted first, then the
 * block is allocated zero-filled and the header and names are written into it.
 */
#include "pakvue/core/drag_drop_info.h"

#include "platform/core/codepage.h"

#include <cstring>

namespace pakvue {

namespace {

// Little-endian: 0x12345678 is written as 78 56 34 12.
void putU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

TDragDropInfo::TDragDropInfo(TDropPoint dropPoint, bool nonClientArea)
    : NonClientArea(nonClientArea), DropPoint(dropPoint) {}

void TDragDropInfo::Add(std::string fileName) { FileList.push_back(std::move(fileName)); }

platform::ole::HGLOBAL TDragDropInfo::CreateHDrop() const {
    std::vector<std::string> ansiNames;
    std::size_t size = kDropFilesHeaderSize;
    for (const std::string& name : FileList) {
        ansiNames.push_back(platform::toAnsi(name));
        size += ansiNames.back().size() + 1;
    }
    // The final NUL ends the list; for names "a" and "bc" the size is 20 + 2 + 3 + 1 = 26 bytes.
    size += 1;

    platform::ole::HGLOBAL block = platform::ole::GlobalAlloc(kDropFilesAllocFlags, size);
    if (!block) return nullptr;
    std::uint8_t* bytes = platform::ole::GlobalLock(block);
    putU32(bytes + 0, kDropFilesHeaderSize);
    putU32(bytes + 4, static_cast<std::uint32_t>(DropPoint.x));
    putU32(bytes + 8, static_cast<std::uint32_t>(DropPoint.y));
    // All bits are set for true.
    putU32(bytes + 12, NonClientArea ? 0xFFFFFFFFu : 0u);
    putU32(bytes + 16, 0);  // single-byte names
    std::size_t at = kDropFilesHeaderSize;
    for (const std::string& name : ansiNames) {
        std::memcpy(bytes + at, name.data(), name.size());
        at += name.size() + 1;  // the zero fill gives each NUL and the closing one
    }
    platform::ole::GlobalUnlock(block);
    return block;
}

}  // namespace pakvue
