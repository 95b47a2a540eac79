#pragma once
// Reading position in the token list with the small steps every statement parser needs. Every
// "expect" throws DescriptionError naming what was expected and what stood there instead.

#include "tools/makesis/core/tokenizer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace makesis {

// Keywords and option words are compared without regard to ASCII case.
bool sameWord(std::u16string_view a, std::u16string_view b);

class TokenCursor {
public:
    explicit TokenCursor(std::vector<Token> tokens);

    const Token& peek(std::size_t ahead = 0) const;
    Token take();
    bool atEnd() const { return peek().kind == Token::Kind::End; }
    int line() const { return peek().line; }

    bool atSymbol(std::u16string_view symbol, std::size_t ahead = 0) const;
    bool takeSymbol(std::u16string_view symbol);  // consumes it when it stands next
    void expectSymbol(std::u16string_view symbol, std::string_view where);
    bool atWord(std::u16string_view word, std::size_t ahead = 0) const;

    Text expectString(std::string_view what);
    std::int64_t expectNumber(std::string_view what);  // any 32-bit value, signed or unsigned
    std::uint32_t expectUid();                          // "(uid)", parentheses included

    [[noreturn]] void fail(std::string_view expected) const;  // "expected X, found Y"

private:
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
};

}  // namespace makesis
