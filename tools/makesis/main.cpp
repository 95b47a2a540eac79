// makesis [-v] [-d dir] [--] <description.pkg> [<package.sis>]: compiles a package description into an
// installation package. Without an output name the package goes beside the description, named after
// it with ".SIS".

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/stop_removal.h"
#include "tools/makesis/core/compiler.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* usage = "usage: makesis [-v] [-d dir] [--] <description.pkg> [<package.sis>]";
constexpr const char* packageExtension = ".SIS";

struct Arguments {
    bool verbose = false;
    std::string searchFolder;
    std::vector<std::string> files;
};

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments arguments;
    bool optionsEnded = false;  // after "--" every word is a file, whatever it starts with
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (optionsEnded) {
            arguments.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-v") {
            arguments.verbose = true;
        } else if (argument == "-d") {
            if (i + 1 == argc) {
                std::cerr << "makesis: \"-d\" needs a folder after it\n";
                return std::nullopt;
            }
            arguments.searchFolder = argv[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            std::cerr << "makesis: unknown option \"" << argument << "\"\n";
            return std::nullopt;
        } else {
            arguments.files.push_back(argument);
        }
    }
    if (arguments.files.empty() || arguments.files.size() > 2) return std::nullopt;
    return arguments;
}

// A name as a Windows program would take it: "\" separates folders, and an existing file is found
// whatever the letter case (so a package is replaced, not doubled in another case).
std::filesystem::path existingOrAsGiven(const std::string& name) {
    return platform::resolveIgnoringCase(platform::localPath(name));
}

}  // namespace

int main(int argc, char** argv) {
    platform::removeTemporariesWhenStopped();
    auto arguments = parseArguments(argc, argv);
    if (!arguments) {
        std::cerr << usage << "\n";
        return 2;
    }
    const std::string& descriptionName = arguments->files[0];
    std::filesystem::path description = existingOrAsGiven(descriptionName);
    std::filesystem::path output = arguments->files.size() > 1
                                       ? existingOrAsGiven(arguments->files[1])
                                       : platform::resolveIgnoringCase(
                                             std::filesystem::path(description).replace_extension(packageExtension));

    std::cout << "Processing " << descriptionName << "..." << std::endl;
    std::filesystem::path searchFolder =
        arguments->searchFolder.empty() ? std::filesystem::path() : existingOrAsGiven(arguments->searchFolder);
    makesis::CompileOutcome outcome = makesis::compile({description, searchFolder, output});
    if (outcome.writeError) {
        std::cerr << output.string() << " : error: cannot write the package: " << outcome.writeError->reason << std::endl;
        return 1;
    }
    if (!outcome.written) {
        std::cerr << descriptionName;
        if (outcome.error.line > 0) std::cerr << "(" << outcome.error.line << ")";
        std::cerr << " : error: " << outcome.error.what << std::endl;
        return 1;
    }
    if (arguments->verbose) {
        for (const std::string& note : outcome.notes) std::cout << "  " << note << "\n";
    }
    std::cout << "Created " << output.string() << std::endl;
    return 0;
}
