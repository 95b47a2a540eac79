#pragma once
// Writing one of the carried tools (resource type "EXTPROGS") out as a program that can be run.

#include <filesystem>
#include <string_view>

namespace glimra {

// The resource's bytes into the file, with the run bit set. False when it cannot be written.
bool writeCarriedTool(std::string_view resource, const std::filesystem::path& file);

}  // namespace glimra
