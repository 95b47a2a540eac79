/*
 * Turns the words of a command into a pack, unpack or list command, filling the caller's Failure
 * and giving nothing at the first problem. parseCommand first refuses any word holding a NUL byte,
 * then chooses the job by the lowered first word: exactly "/u" or "/v" unpack or list, any other
 * word starting with them is refused, and everything else is a pack made of leading options, a
 * target and bitmap words.
 */
#include "tools/bmconv/core/command.h"

#include <cctype>

namespace bmconv {

namespace {

constexpr char kOptionCharacter = '/';
// Mode of a bitmap word without "/": 2 bits grey, which is the 4-level grey.
constexpr BitmapMode kDefaultMode{2, ColourFlag::grey};

std::string where(const Token& word) {
    return word.line > 0 ? "line " + std::to_string(word.line) + ": " : std::string();
}

std::string quoted(const Token& word) { return "\"" + word.text + "\""; }

// Each NUL byte written as \0, so a message shows the whole word.
std::string withNulsShown(const std::string& text) {
    std::string shown;
    for (const char c : text) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    return shown;
}

bool isOption(const Token& word) { return !word.text.empty() && word.text.front() == kOptionCharacter; }

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Gives nullopt so that each caller can write return fail(...) whatever optional type it returns.
std::nullopt_t fail(Failure& failure, ExitCode code, std::string message) {
    failure = {code, std::move(message)};
    return std::nullopt;
}

std::optional<Command> parseUnpack(const std::vector<Token>& words, Failure& failure) {
    // words[0] is the "/u" itself, so one word means no source and two words mean no outputs.
    if (words.size() < 2) return fail(failure, ExitCode::badArgument, where(words[0]) + "/u needs the multi-bitmap file to unpack");
    if (words.size() < 3)
        return fail(failure, ExitCode::countMismatch, where(words[1]) + "no bitmap file named to unpack " + quoted(words[1]) + " into");
    UnpackCommand command{words[1].text, {}};
    for (std::size_t i = 2; i < words.size(); ++i) command.outputs.push_back(words[i].text);
    return command;
}

std::optional<Command> parseSummary(const std::vector<Token>& words, Failure& failure) {
    if (words.size() < 2) return fail(failure, ExitCode::badArgument, where(words[0]) + "/v needs the multi-bitmap file to list");
    if (words.size() > 2)
        return fail(failure, ExitCode::tooManyArguments, where(words[2]) + "/v lists one file; " + quoted(words[2]) + " is too many");
    return SummaryCommand{words[1].text};
}

std::optional<Command> parsePack(const std::vector<Token>& words, Failure& failure) {
    PackCommand command;
    std::size_t at = 0;
    // Options count only before the target; "/n" and "/q" are accepted in any case, since each
    // option is lowered first.
    for (; at < words.size() && isOption(words[at]); ++at) {
        const std::string option = lowered(words[at].text);
        if (option == "/n") {
            command.compress = false;
        } else if (option != "/q") {  // quiet: the converter prints nothing but errors anyway
            return fail(failure, ExitCode::badArgument, where(words[at]) + "the option " + quoted(words[at]) + " is not supported");
        }
    }
    if (at == words.size()) return fail(failure, ExitCode::badArgument, "no target file named");
    command.target = words[at++].text;
    if (at == words.size()) return fail(failure, ExitCode::countMismatch, "no bitmaps given for " + command.target);
    for (; at < words.size(); ++at) {
        std::optional<BitmapSource> source = parseBitmapWord(words[at], failure);
        if (!source) return std::nullopt;
        command.sources.push_back(std::move(*source));
    }
    return command;
}

}  // namespace

std::optional<BitmapSource> parseBitmapWord(const Token& word, Failure& failure) {
    const std::string& text = word.text;
    if (!isOption(word)) return BitmapSource{text, kDefaultMode};
    auto bad = [&](const std::string& why) {
        return fail(failure, ExitCode::invalidMode, where(word) + "bad depth option in " + quoted(word) + ": " + why);
    };
    std::size_t at = 1;
    const bool colour = at < text.size() && text[at] == 'c';
    if (colour) ++at;
    // Example "/c24pic.bmp": colour, digit 2, then 4 makes 24, name "pic.bmp"; "/1x.bmp" takes 1
    // bit; "/22x" reads 22, which is left to isValidMode.
    if (at == text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return bad("no depth");
    int bits = text[at++] - '0';
    if (at < text.size() && (text[at] == '2' || text[at] == '4' || text[at] == '6')) bits = bits * 10 + (text[at++] - '0');
    // Alpha is read only after "c32"; in "/32apic" without "c" the "a" is not taken and stays the
    // first letter of the name.
    const bool alpha = colour && bits == 32 && at < text.size() && text[at] == 'a';
    if (alpha) ++at;
    const BitmapMode mode{bits, alpha ? ColourFlag::colourWithAlpha : colour ? ColourFlag::colour : ColourFlag::grey};
    if (!isValidMode(mode)) return bad(std::to_string(bits) + (colour ? " bits colour" : " bits grey") + " is no depth");
    if (at == text.size()) return bad("no file name after it");
    return BitmapSource{text.substr(at), mode};
}

std::optional<Command> parseCommand(const std::vector<Token>& words, Failure& failure) {
    if (words.empty()) return fail(failure, ExitCode::badCommandFile, "holds no command");
    // A file name ends at a NUL byte, so the name would silently be another one.
    for (const Token& word : words) {
        if (word.text.find('\0') != std::string::npos)
            return fail(failure, ExitCode::badCommandFile, where(word) + "a NUL byte inside \"" + withNulsShown(word.text) + "\"");
    }
    const std::string first = lowered(words[0].text);
    if (first == "/u") return parseUnpack(words, failure);
    if (first == "/v") return parseSummary(words, failure);
    // A first word such as "/upack.mbm" is refused with a hint to separate the option, instead of
    // going on as a pack.
    if (first.starts_with("/u") || first.starts_with("/v"))
        return fail(failure, ExitCode::badArgument,
                    where(words[0]) + "write " + words[0].text.substr(0, 2) + " apart from the file name, with a blank after it");
    return parsePack(words, failure);
}

}  // namespace bmconv
