#pragma once
// Every byte of the file the hex view shows, read the way the view reads it.

#include "pakvue/core/file_bytes.h"
#include "platform/core/files.h"

#include <string>

inline platform::Bytes shownBytes(const pakvue::FileBytes& file) {
    const auto bytes = file.bytes().range(0, file.size());
    return bytes ? platform::Bytes(bytes->begin(), bytes->end()) : platform::Bytes{};
}

inline std::string shownText(const pakvue::FileBytes& file) {
    const platform::Bytes bytes = shownBytes(file);
    return std::string(bytes.begin(), bytes.end());
}
