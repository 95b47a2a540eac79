#pragma once
// The command file's words: blanks, CR, LF and Ctrl-Z separate them (a tab does not), "//" starts a
// comment that runs to the end of the line, and there is no quoting. Bytes are taken as they are.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bmconv {

struct Token {
    std::string text;
    int line = 0;  // 1-based line of the command file; 0 for words from the command line
};

std::vector<Token> tokenizeCommandFile(std::span<const std::uint8_t> bytes);

}  // namespace bmconv
