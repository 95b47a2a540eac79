/*
 * The test is a byte search alone: backslashes, control codes other than NUL, and non-ASCII bytes
 * all pass.
 */
#include "pakvue/core/safe_file_name.h"

namespace pakvue {

bool isSafeFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace pakvue
