#pragma once
// The theme package build: from the theme in the work folder to "<file name>.sis" in the program
// folder, through the carried phone-side files, the install notice, the package description, the five
// multi-bitmap files and the carried makesis.

#include "glimra/core/work_folder.h"

#include <functional>
#include <string>
#include <string_view>

namespace glimra {

// The build's inputs as the "SIS" page holds them, in UTF-8.
struct ThemeBuildRequest {
    std::string themeName;
    std::string fileName;
    std::string greeting;     // the install notice; its line breaks as LF
    std::string defaultFont;  // a font file copied into every build; empty for none
    char schemeDigit = '1';
};

enum class BuildNamesCheck { Passed, NameMissing, FileNameTooShort, FileNameHasOtherCharacters };

// The characters a file name is made of: Latin letters, digits and "_". The typed filter lets only
// these (and backspace) into the file name, and the build takes no name with any other, so a pasted
// name cannot climb out of the build folder, split makesis's argument or pass for one of its options.
bool isFileNameCharacter(char32_t code);

// Emptiness, then the file name's length (at least two characters), then its characters.
BuildNamesCheck checkBuildNames(std::string_view themeName, std::string_view fileName);

using BuildProgress = std::function<void(int percent)>;

// Everything after the checks, reporting the progress after each step (the last one 100). True when
// this run's makesis made "<file name>.SIS" in the build folder and it was copied into the program
// folder as "<file name>.sis"; a package left by an earlier build never counts. Throws RuntimeStop when
// the install notice or the description cannot be written or a folder cannot be entered.
bool buildThemePackage(const WorkFolder& work, const ThemeBuildRequest& request, const BuildProgress& progress);

// A font number drawn below kFontNumberBound by a generator seeded from the clock at this call.
unsigned drawFontNumber();

}  // namespace glimra
