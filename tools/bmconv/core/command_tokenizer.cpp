/*
 * Splits command-file bytes into words, each tagged with the line it starts on, ending a word at
 * every separator and at every "//" comment.
 */
#include "tools/bmconv/core/command_tokenizer.h"

namespace bmconv {

namespace {

constexpr std::uint8_t kCtrlZ = 0x1A;

bool isSeparator(std::uint8_t byte) { return byte == ' ' || byte == '\r' || byte == '\n' || byte == kCtrlZ; }

}  // namespace

std::vector<Token> tokenizeCommandFile(std::span<const std::uint8_t> bytes) {
    std::vector<Token> tokens;
    Token current;
    int line = 1;
    auto finish = [&] {
        if (!current.text.empty()) tokens.push_back(std::move(current));
        current = {};
    };
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const std::uint8_t byte = bytes[at];
        // The comment is skipped up to but not past the newline, so the next pass still sees the
        // newline and counts the line.
        if (byte == '/' && at + 1 < bytes.size() && bytes[at + 1] == '/') {
            finish();
            while (at + 1 < bytes.size() && bytes[at + 1] != '\n') ++at;
            continue;
        }
        if (isSeparator(byte)) {
            finish();
            if (byte == '\n') ++line;
            continue;
        }
        // A word's line is the line of its first byte.
        if (current.text.empty()) current.line = line;
        current.text.push_back(static_cast<char>(byte));
    }
    finish();  // a last word without a separator after it still counts
    return tokens;
}

}  // namespace bmconv
