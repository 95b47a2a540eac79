#pragma once
// The work folder: "Temp\WorkDir\" under the Windows folder, where the theme lives as single bitmap
// files while the program runs. Every other part forms its file names by appending a relative name.

#include <filesystem>
#include <string>
#include <string_view>

namespace glimra {

// Set by the create handler; empty before it.
extern std::filesystem::path WorkDir;

// A name relative to the work folder as the program writes it ("Avkon\136.bmp").
std::filesystem::path workFile(std::string_view relativeText);
// The same within a work folder given.
std::filesystem::path fileIn(const std::filesystem::path& workFolder, std::string_view relativeText);

// A bitmap of a sub-folder by its index in three digits: ("Menu", 7) gives "Menu\007.bmp".
std::string indexedBitmapName(std::string_view folder, int index);

// Sets WorkDir and creates that folder with every missing folder above it; a failure is left to the
// first step that makes it current.
void setUpWorkDir();

// Makes the work folder the process's current folder; throws RuntimeStop when it cannot.
void makeWorkFolderCurrent();

// Creates a sub-folder of the work folder; a failure (it exists already) is ignored.
void createWorkSubFolder(std::string_view name);

}  // namespace glimra
