#pragma once
// Where "Extract to folder" puts a list item: its install path with the drive part dropped, below the
// chosen folder. The plan is made from the text alone; an install path that would leave the chosen
// folder (absolute, "." or "..", a "/" inside a component) has no plan and is skipped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pakvue {

inline constexpr std::size_t MaxRelativePartLength = 255;  // characters

// The text after the first backslash, cut to at most 255 characters; the whole text when it holds no
// backslash. The drive part in front, whatever it is, is dropped.
std::string relativePart(std::string_view itemText);

struct ExtractTarget {
    std::vector<std::string> folders;  // below the chosen folder, outermost first
    std::string fileName;              // the target's last component
};

// Nothing when the relative part would lead outside the chosen folder or names no file.
std::optional<ExtractTarget> extractTargetOf(std::string_view itemText);

}  // namespace pakvue
