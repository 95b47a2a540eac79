#pragma once
// Names a condition may test: the device's HAL attributes, Language, RemoteInstall and optionN.

#include <cstdint>
#include <optional>
#include <string_view>

namespace makesis {

// The attribute id of a variable name, letters compared without case; nullopt for an unknown name.
std::optional<std::int32_t> conditionVariable(std::u16string_view name);

}  // namespace makesis
