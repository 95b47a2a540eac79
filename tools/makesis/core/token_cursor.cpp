/*
 * Walks a token list that must hold at least one token and that ends in an End token, as tokenize
 * makes it. peek clamps to the last token and take never moves past it, so reading beyond the end
 * keeps returning End instead of leaving the vector. The expect helpers check a token's kind and
 * consume it only when it fits. Otherwise they throw DescriptionError with the line of the token
 * that stands there.
 */
#include "tools/makesis/core/token_cursor.h"

#include "tools/makesis/core/diagnostic.h"
#include "tools/makesis/core/number_text.h"

namespace makesis {
namespace {

// Only ASCII letters are folded, so other letters must match exactly.
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

bool sameWord(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

TokenCursor::TokenCursor(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

const Token& TokenCursor::peek(std::size_t ahead) const {
    // With three tokens, peek(5) from any position returns the third, the End token.
    return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
}

Token TokenCursor::take() {
    Token token = peek();
    // On the last token the position stays put, so repeated takes keep returning End.
    if (at_ + 1 < tokens_.size()) ++at_;
    return token;
}

bool TokenCursor::atSymbol(std::u16string_view symbol, std::size_t ahead) const {
    const Token& token = peek(ahead);
    return token.kind == Token::Kind::Symbol && token.text == symbol;
}

bool TokenCursor::takeSymbol(std::u16string_view symbol) {
    if (!atSymbol(symbol)) return false;
    take();
    return true;
}

void TokenCursor::expectSymbol(std::u16string_view symbol, std::string_view where) {
    if (!takeSymbol(symbol)) fail("'" + utf8FromUtf16(symbol) + "' " + std::string(where));
}

bool TokenCursor::atWord(std::u16string_view word, std::size_t ahead) const {
    const Token& token = peek(ahead);
    return token.kind == Token::Kind::Word && sameWord(token.text, word);
}

Text TokenCursor::expectString(std::string_view what) {
    if (peek().kind != Token::Kind::String) fail(std::string(what) + " in double quotes");
    return take().text;
}

std::int64_t TokenCursor::expectNumber(std::string_view what) {
    const Token& token = peek();
    if (token.kind != Token::Kind::Number) fail(what);
    // The token is consumed only after it parses, so a token such as "12ab" is reported as
    // malformed with its own line.
    auto value = parseNumber(token.text);
    if (!value) throw DescriptionError(token.line, "malformed " + std::string(what) + " " + describe(token));
    take();
    return *value;
}

std::uint32_t TokenCursor::expectUid() {
    expectSymbol(u"(", "before the UID");
    const Token& token = peek();
    // A symbol or the end means the UID is missing; a Word such as "abc" counts as present and is
    // then reported as malformed.
    if (token.kind == Token::Kind::Symbol || token.kind == Token::Kind::End) fail("a UID");
    auto value = token.kind == Token::Kind::Number ? parseNumber(token.text) : std::nullopt;
    if (!value) throw DescriptionError(token.line, "malformed UID " + describe(token));
    take();
    expectSymbol(u")", "after the UID");
    // The 64-bit value is cut to 32 bits, so -1 becomes 0xFFFFFFFF.
    return static_cast<std::uint32_t>(*value);
}

void TokenCursor::fail(std::string_view expected) const {
    // Uses the current token's line, so at the end of the file the error names the End token's
    // line, the last line reached.
    throw DescriptionError(line(), "expected " + std::string(expected) + ", found " + describe(peek()));
}

}  // namespace makesis
