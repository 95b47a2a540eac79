#pragma once
// Text-like content for package benchmarks: deflate shrinks it about four times, and every file differs.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace pakvue_bench {

inline std::string textContent(int index, std::size_t size) {
    static const char* const words[] = {"theme ", "bitmap ", "phone ", "screen ", "icon ", "package ", "menu ",
                                        "signal ", "battery ", "status ", "\n", "0x1F3A ", "desktop ", "font "};
    std::string text;
    text.reserve(size);
    std::uint32_t state = 2166136261u ^ static_cast<std::uint32_t>(index);
    while (text.size() < size) {
        state = state * 1664525u + 1013904223u;
        text += words[(state >> 16) % std::size(words)];
        if ((state & 0xFF) < 40) text += std::to_string(state >> 20);
    }
    text.resize(size);
    return text;
}

}  // namespace pakvue_bench
