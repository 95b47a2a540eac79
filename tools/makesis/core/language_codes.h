#pragma once
// The two-letter language codes of the "&" line and their numbers in the package's language table.

#include <cstdint>
#include <optional>
#include <string_view>

namespace makesis {

// The number of a code, letters compared without case; nullopt for an unknown code.
std::optional<std::uint16_t> languageNumber(std::u16string_view code);

// A language given by number instead of code may be 0 to this.
inline constexpr std::int64_t largestLanguageNumber = 1000;

}  // namespace makesis
