#include "process.h"

namespace platform {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

// The rules of the Windows run-time's argument splitting: 2n backslashes before a quote give n backslashes
// and the quote opens or closes a group; 2n+1 give n backslashes and a literal quote; "" inside a group
// gives one quote; backslashes anywhere else stand for themselves.
std::vector<std::string> splitCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    std::size_t i = 0;
    while (i < commandLine.size()) {
        char c = commandLine[i];
        if (isBlank(c) && !quoted) {
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            std::size_t run = commandLine.find_first_not_of('\\', i);
            if (run == std::string_view::npos) run = commandLine.size();
            std::size_t backslashes = run - i;
            bool beforeQuote = run < commandLine.size() && commandLine[run] == '"';
            current.append(beforeQuote ? backslashes / 2 : backslashes, '\\');
            i = run;
            if (beforeQuote && backslashes % 2 == 1) {
                current.push_back('"');
                ++i;
            }
        } else if (c == '"') {
            if (quoted && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
                current.push_back('"');
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
        } else {
            current.push_back(c);
            ++i;
        }
    }
    if (inArgument) arguments.push_back(std::move(current));
    return arguments;
}

std::string quoteArgument(std::string_view text) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
        } else {
            // Backslashes count only before a quote: there each stands doubled, and the quote escaped.
            if (c == '"') quoted.append(backslashes + 1, '\\');
            backslashes = 0;
        }
        quoted.push_back(c);
    }
    quoted.append(backslashes, '\\');
    quoted.push_back('"');
    return quoted;
}

}  // namespace platform
