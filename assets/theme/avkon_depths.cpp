#include "assets/theme/avkon_depths.h"

#include "glimra/core/theme_layout.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace theme {
namespace {

struct Range {
    int first;
    int last;
};

constexpr std::array kTwelveBit{136, 138, 186, 194, 202, 235, 236, 266, 268, 368, 369, 370, 445};

// Even indices packed as one bit although even ones are pictures elsewhere.
constexpr Range kEvenOneBit[] = {{82, 82},   {84, 84},   {220, 220}, {222, 222}, {230, 230}, {232, 232}, {238, 246},
                                 {372, 398}, {406, 420}, {430, 430}, {432, 432}, {438, 442}, {446, 504}};
// Odd indices packed as 8-bit colour although odd ones are masks elsewhere.
constexpr Range kOddEightBit[] = {{219, 229}, {233, 233}, {239, 247}, {259, 259}, {263, 263},
                                  {371, 431}, {439, 443}, {447, 455}, {461, 481}};

// The carried file keeps 8-bit colour where the rebuild asks for 12 bits or one bit.
constexpr std::array kCarriedEightBit{186, 194, 266, 268, 406};

template <std::size_t N>
bool inRanges(const Range (&ranges)[N], int k) {
    return std::any_of(std::begin(ranges), std::end(ranges), [k](Range r) { return k >= r.first && k <= r.last; });
}

}  // namespace

std::string_view avkonCommandOption(int k) {
    if (std::find(kTwelveBit.begin(), kTwelveBit.end(), k) != kTwelveBit.end()) return "c12";
    if (k % 2 == 0) {
        return inRanges(kEvenOneBit, k) ? "1" : "c8";
    }
    return inRanges(kOddEightBit, k) ? "c8" : "1";
}

std::string_view carriedAvkonOption(int k) {
    if (std::find(kCarriedEightBit.begin(), kCarriedEightBit.end(), k) != kCarriedEightBit.end()) return "c8";
    return avkonCommandOption(k);
}

std::string avkonRebuildCommandFile() {
    std::string text = "SIS\\Avkon.mbm\r\n";
    for (int k = 0; k < glimra::kAvkonBitmapCount; ++k)
        text += "/" + std::string(avkonCommandOption(k)) + glimra::indexedBitmapName(glimra::kAvkonFolder, k) + "\r\n";
    return text;
}

}  // namespace theme
