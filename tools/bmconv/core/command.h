#pragma once
// The three things the converter is asked to do, parsed from the words of a command file or of the
// command line: pack ("[/n] target.mbm [/depth]picture.bmp ..."), unpack ("/u source.mbm out.bmp ...")
// and list ("/v source.mbm").

#include "tools/bmconv/core/command_tokenizer.h"
#include "tools/bmconv/core/exit_codes.h"
#include "tools/bmconv/core/mbm_format.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace bmconv {

struct BitmapSource {
    std::string name;  // as written, backslashes included
    BitmapMode mode;
};

struct PackCommand {
    std::string target;
    std::vector<BitmapSource> sources;
    bool compress = true;
};

struct UnpackCommand {
    std::string source;
    std::vector<std::string> outputs;
};

struct SummaryCommand {
    std::string source;
};

using Command = std::variant<PackCommand, UnpackCommand, SummaryCommand>;

// A word "/[c]<depth>[a]<name>": "c" for colour, a depth of one digit or of a digit followed by 2, 4
// or 6, "a" after "c32" for alpha; a word without "/" is packed as 4-level grey.
std::optional<BitmapSource> parseBitmapWord(const Token& word, Failure& failure);

std::optional<Command> parseCommand(const std::vector<Token>& words, Failure& failure);

}  // namespace bmconv
