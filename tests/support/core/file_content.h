#pragma once
// The whole of a file as the tests compare it: its bytes, unchanged; empty when it cannot be read.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

inline std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    const std::string content = contentOf(file);
    return {content.begin(), content.end()};
}

}  // namespace test_support
