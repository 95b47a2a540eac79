#include "process.h"

namespace platform {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t pastBlanks(std::string_view line, std::size_t from) {
    while (from < line.size() && isBlank(line[from])) ++from;
    return from;
}

// Where the next word after `from` ends: past the blanks, then past the word.
std::size_t endOfNextWord(std::string_view line, std::size_t from) {
    from = pastBlanks(line, from);
    while (from < line.size() && !isBlank(line[from])) ++from;
    return from;
}

// The stretches of the line longer than its first word that end before a blank or at its end, tried as
// the program's path in turn, the rest of the line its words.
std::optional<CommandProgram> findProgramAcrossBlanks(std::string_view line) {
    line.remove_prefix(pastBlanks(line, 0));
    for (std::size_t end = endOfNextWord(line, 0), next = endOfNextWord(line, end); next > end;
         end = next, next = endOfNextWord(line, end)) {
        const std::string_view stretch = line.substr(0, next);
        if (stretch.find('"') != std::string_view::npos) break;
        if (auto program = findProgram(stretch)) return CommandProgram{*program, splitCommandLine(line.substr(next))};
    }
    return std::nullopt;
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

std::optional<CommandProgram> findCommandProgram(std::string_view commandLine) {
    std::vector<std::string> words = splitCommandLine(commandLine);
    if (words.empty()) return std::nullopt;
    std::vector<std::string> following(words.begin() + 1, words.end());
    if (auto program = findProgram(words.front())) return CommandProgram{*program, std::move(following)};
    if (auto command = findProgramAcrossBlanks(commandLine)) return command;
    if (!namesSystemPaintProgram(commandLine)) return std::nullopt;
    if (auto editor = findPictureEditor()) return CommandProgram{*editor, std::move(following)};
    return std::nullopt;
}

}  // namespace platform
