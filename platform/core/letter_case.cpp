/*
 * Compares text with only ASCII a to z matched to A to Z; every other byte, including those of
 * UTF-8 or ANSI letters, must match exactly.
 */
#include "letter_case.h"

#include <algorithm>

namespace platform {
namespace {

char upperAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return upperAsciiLetter(x) == upperAsciiLetter(y); });
}

}  // namespace platform
