#pragma once
// File names as long as a file system takes (255 bytes), in Cyrillic, two bytes a letter in UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace test_support {

// "Ж" repeated, then "1" when one byte is left over, then `extension`: `bytes` bytes in all.
inline std::string cyrillicName(std::size_t bytes, std::string_view extension) {
    std::string name;
    while (name.size() + 2 <= bytes - extension.size()) name += "Ж";
    if (name.size() < bytes - extension.size()) name += "1";
    return name + std::string(extension);
}

}  // namespace test_support
