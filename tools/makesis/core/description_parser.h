#pragma once
// Reads the statements of a description into a PackageDescription: languages, header, requisites,
// file and component lines, options, capabilities and IF blocks, with the checks the format asks for
// (header once and first, one name per language, .sis components, requisite for SC/SP/SU, ...).
// Sources are not looked at here.

#include "tools/makesis/core/package_model.h"

#include <string_view>

namespace makesis {

// Throws DescriptionError at the first fault.
PackageDescription parseDescription(std::u16string_view description);

}  // namespace makesis
