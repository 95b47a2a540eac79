#pragma once
// Glimra's settings in "Settings.ini" beside the program: three editor commands and the default one,
// the popup's three captions, the side-strip and separate-picture options and the default font. Read
// and written one key at a time with Windows' rules for initialisation files.

#include <array>
#include <filesystem>
#include <string>

namespace glimra {

struct Settings {
    std::array<std::string, 3> editors;  // Editor1..Editor3: the commands
    int defaultEditor = 0;               // DefaultEditor 1..3; 0 when the key is missing
    std::array<std::string, 3> labels;   // Label1..Label3: the popup captions
    bool topStrips = false;              // Other/Top
    bool bottomStrips = true;            // Other/Bottom
    bool separatePictures = false;       // Other/NCEiD
    std::string defaultFont;             // Other/DefFont
};

std::filesystem::path settingsFile();  // "Settings.ini" in the program folder

// Writes the first-run values when the file is missing or empty, then reads every key; a missing key
// gives its read default.
Settings loadSettings(const std::filesystem::path& file);
// Every value into its key; a new key goes to the end of its section.
void saveSettings(const std::filesystem::path& file, const Settings& settings);
// Label1..Label3 as the file holds them (empty when missing).
std::array<std::string, 3> readPopupCaptions(const std::filesystem::path& file);

}  // namespace glimra
