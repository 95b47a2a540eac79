#pragma once
// "Compile sis project" after the save dialog: the description written to the program folder, makesis
// run there, and the package it built copied to the chosen path. The window shows the outcome.

#include "pakvue/core/pkg_description.h"
#include "platform/core/expected.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pakvue {

struct CompileOutcome {
    // A text the description cannot carry: the error box with this text; no description, no makesis.
    std::optional<std::string> refusal;
    // A component's copy could not be read (the box names it); no description, no makesis.
    std::optional<platform::Error> componentFailure;
    // The description could not be written (the box names it); no makesis.
    std::optional<platform::Error> descriptionFailure;
    // What makesis printed: its error lines when there are any, else its output lines (the compiler
    // output shows them); when it could not be started, one line saying so with the system's reason.
    std::optional<std::vector<std::string>> output;
    // The package it built could not be copied to the chosen path (the box names it, after the output
    // is shown); what stood there before is left as it was.
    std::optional<platform::Error> copyFailure;
};

// `items` top to bottom. makesis runs with the program folder as its working folder; the process's
// current folder stays as it is.
CompileOutcome compileProject(const std::filesystem::path& programFolder, const PkgHeaderTexts& header,
                              const std::vector<PkgListItem>& items, const std::filesystem::path& chosenPath);

}  // namespace pakvue
