#pragma once
// Assets embedded into an executable at build time (cmake: embed_resources), found by type and name.

#include "expected.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

std::optional<std::span<const std::uint8_t>> findResource(std::string_view type, std::string_view name);

// The resource's bytes written whole to the file (created or truncated); the failure when there is no
// such resource or the file cannot be written.
std::optional<Error> writeResourceToFile(std::string_view type, std::string_view name,
                                         const std::filesystem::path& file);

// Called by the generated registration code.
void registerResource(std::string_view type, std::string_view name, std::span<const std::uint8_t> bytes);

}  // namespace platform
