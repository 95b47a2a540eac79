#pragma once
// The one rule for a name taken from a package or a list item before it names a file in a folder of ours.

#include <string_view>

namespace pakvue {

// False for a name that could reach outside its folder or that no file here can carry: empty, ".",
// "..", or holding "/" or NUL.
bool isSafeFileName(std::string_view name);

}  // namespace pakvue
