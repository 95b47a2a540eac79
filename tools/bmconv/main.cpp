// bmconv: packs BMP pictures into a multi-bitmap file and unpacks one into BMP pictures.
// "bmconv <command file>" takes its words from the file; more arguments are the words themselves.

#include "platform/core/bounded_read.h"
#include "platform/core/files.h"
#include "platform/core/stop_removal.h"
#include "tools/bmconv/core/command.h"
#include "tools/bmconv/core/converter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Far beyond any real command file (one line per picture), so a file that large is none.
constexpr std::uintmax_t kLargestCommandFile = 16 << 20;

constexpr const char* kUsage =
    "Usage:\n"
    "  bmconv <command file>\n"
    "  bmconv [/n] <target.mbm> [/<depth>]<picture.bmp> ...   depth: 1 2 4 8 c4 c8 c12 c16 c24 c32 c32a\n"
    "  bmconv /u <source.mbm> <picture.bmp> ...\n"
    "  bmconv /v <source.mbm>\n";

int report(const std::string& prefix, const bmconv::Failure& failure) {
    std::fprintf(stderr, "bmconv: %s%s\n", prefix.c_str(), failure.message.c_str());
    return static_cast<int>(failure.code);
}

}  // namespace

int main(int argc, char** argv) {
    platform::removeTemporariesWhenStopped();
    if (argc < 2) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::vector<bmconv::Token> words;
    std::string source;  // the command file, named in messages about its words
    if (argc == 2) {
        source = argv[1];
        const platform::Expected<platform::Bytes> text = platform::readBoundedFile(source, kLargestCommandFile);
        if (!text) return report(source + ": ", {bmconv::ExitCode::badCommandFile, "cannot be read: " + text.error().reason});
        words = bmconv::tokenizeCommandFile(*text);
    } else {
        for (int i = 1; i < argc; ++i) words.push_back({argv[i], 0});
    }

    bmconv::Failure failure;
    const std::optional<bmconv::Command> command = bmconv::parseCommand(words, failure);
    if (!command) return report(source.empty() ? std::string() : source + ": ", failure);

    const bmconv::RunReport result = bmconv::runCommand(*command, source);
    std::fputs(result.output.c_str(), stdout);
    for (const std::string& error : result.errors) std::fprintf(stderr, "bmconv: %s\n", error.c_str());
    return static_cast<int>(result.code);
}
