#pragma once
// Taking a theme package apart: Pakvue, started from the program folder on the package, writes every
// file of it into its temporary folder "TEMP"; the theme's seven files are copied from there into the
// work folder, and the temporary folder is removed.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace glimra {

inline constexpr std::string_view kPakvueProgram = "Pakvue.exe";

// How long Pakvue is given. It writes each copy complete under its final name, so a name that stands is
// whole, and marks its temporary folder when its open has finished. The wait ends as soon as Pakvue has
// ended, its open is marked finished or all seven files stand anew; at the latest at the cap, when Pakvue
// is ended. A quiet folder alone ends nothing: Pakvue may still be working out what to write.
struct PakvueWait {
    static constexpr std::chrono::milliseconds kCap{5000};
    static constexpr std::chrono::milliseconds kPoll{5};
};

// Pakvue in the program folder, when it lies there as a program file.
std::optional<std::filesystem::path> findPakvue(const std::filesystem::path& programFolder);

// Starts Pakvue on the package (the package path as its one argument) with the program folder as its
// working folder, waits as PakvueWait says, and ends it when it still runs: it is never left running,
// and it ends with Glimra should Glimra end meanwhile (killed included). Called on the main thread.
// A start that fails is not reported.
void extractWithPakvue(const std::filesystem::path& pakvue, const std::filesystem::path& programFolder,
                       const std::filesystem::path& package);

// Copies the seven theme files from the temporary folder into the work folder and its build folder,
// replacing what stands there; one that is missing is skipped.
void takeThemeFiles(const std::filesystem::path& programFolder, const std::filesystem::path& workFolder);

// Deletes every file directly in the temporary folder, then the folder, which goes only when it is
// empty; a link in the folder's place is removed itself, never followed. Failures are ignored.
void removeTemporaryFolder(const std::filesystem::path& programFolder);

}  // namespace glimra
