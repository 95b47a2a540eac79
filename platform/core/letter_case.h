#pragma once
// Windows compares file names, INI sections and keys without regard to the case of letters.

#include <string_view>

namespace platform {

bool sameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
