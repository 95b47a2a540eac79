#pragma once
// Splits a description into words, numbers, strings and symbols. Line breaks and blanks only
// separate; ";" starts a comment up to the end of its line. A string is "..." with no escapes, and
// character codes <n> or <0xNN> glued to it (or standing alone) become part of it: "My"<169>"App".

#include "tools/makesis/core/utf16.h"

#include <vector>

namespace makesis {

struct Token {
    enum class Kind { Word, Number, String, Symbol, End };
    Kind kind = Kind::End;
    Text text;  // a string's value without quotes; a number's or symbol's spelling
    int line = 0;
};

// Throws DescriptionError for an unterminated string, a bad character code or a stray character.
std::vector<Token> tokenize(std::u16string_view description);

// How a token is named in messages: "end of file", a string in double quotes, or its spelling.
std::string describe(const Token& token);

}  // namespace makesis
