/*
 * Splits the decoded description into Word, Number, String and Symbol tokens, each tagged with the
 * line it starts on, and closes the list with an End token carrying the final line count. Blanks,
 * line breaks and ';' comments running to the end of a line are skipped between tokens. Quoted
 * strings and <n> character codes written side by side join into one String token, so "a"<10>"b"
 * gives one three-unit string. A character outside the known symbols stops the run with
 * DescriptionError.
 */
#include "tools/makesis/core/tokenizer.h"

#include "tools/makesis/core/diagnostic.h"
#include "tools/makesis/core/number_text.h"

namespace makesis {
namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// The underscore counts as a letter, so a word may begin with it.
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool isWordChar(char16_t c) { return isLetter(c) || isDigit(c); }
// 0x1A is the end-of-file mark old editors leave behind.
bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v' || c == 0x1A; }

// Characters a package cannot carry in a Unicode string written as a code: the C1 control range.
constexpr long firstForbiddenCode = 0x80;
constexpr long lastForbiddenCode = 0x9F;
constexpr long largestCode = 0xFFFF;

// Keeps only a view of the text, so the text must outlive run().
class Tokenizer {
public:
    explicit Tokenizer(std::u16string_view text) : text_(text) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        while (true) {
            skipSpaceAndComments();
            if (at_ >= text_.size()) break;
            tokens.push_back(next());
        }
        // TokenCursor relies on this End token being present, even for an empty description.
        tokens.push_back({Token::Kind::End, {}, line_});
        return tokens;
    }

private:
    char16_t peek(std::size_t ahead = 0) const {
        // Past the end it gives 0, which cannot appear in a description that decodeDescription
        // accepted, so 0 always means the end.
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : char16_t{0};
    }

    bool atLineBreak() const { return peek() == u'\n' || peek() == u'\r'; }

    void takeLineBreak() {
        // "\r\n" counts as one break, and a lone "\r" or "\n" as one each, matching how lineOfUnit
        // counts lines.
        if (peek() == u'\r' && peek(1) == u'\n') ++at_;
        ++at_;
        ++line_;
    }

    void skipSpaceAndComments() {
        while (at_ < text_.size()) {
            if (atLineBreak()) {
                takeLineBreak();
            } else if (isBlank(peek())) {
                ++at_;
            } else if (peek() == u';') {
                while (at_ < text_.size() && !atLineBreak()) ++at_;
            } else {
                return;
            }
        }
    }

    Token next() {
        char16_t c = peek();
        // A character code can start a string without any quotes, as in <13><10>.
        if (c == u'"' || characterCodeLength() > 0) return string();
        // A sign glued to a digit belongs to the number: "-5" is one token, while "- 5" is a
        // symbol followed by a number.
        if (isDigit(c) || ((c == u'-' || c == u'+') && isDigit(peek(1)))) return number();
        if (isLetter(c)) return word();
        return symbol();
    }

    // Length of a character code <n> at the cursor, 0 when there is none (then "<" is an operator).
    std::size_t characterCodeLength() const {
        if (peek() != u'<') return 0;
        std::size_t end = 1;
        while (isWordChar(peek(end))) ++end;
        // "<>" and "<=" stop here with end == 1, and a "<" followed by no ">" also stops here, so
        // these stay operators.
        if (end == 1 || peek(end) != u'>') return 0;
        // The digits must parse as a number, or "<" is again read as an operator.
        if (!parseNumber(text_.substr(at_ + 1, end - 1))) return 0;
        return end + 1;
    }

    Token string() {
        Token token{Token::Kind::String, {}, line_};
        while (true) {
            if (peek() == u'"') {
                ++at_;
                while (peek() != u'"') {
                    // A string may not span lines, and at the end of the text peek returns 0,
                    // never '"', so the size test ends the loop.
                    if (at_ >= text_.size() || atLineBreak())
                        throw DescriptionError(token.line, "missing closing quote of a string");
                    token.text.push_back(text_[at_++]);
                }
                // Skips the closing quote, then looks for another glued piece.
                ++at_;
            } else if (std::size_t length = characterCodeLength(); length > 0) {
                token.text.push_back(characterCode(text_.substr(at_ + 1, length - 2)));
                at_ += length;
            } else {
                return token;
            }
        }
    }

    char16_t characterCode(std::u16string_view digits) const {
        // characterCodeLength has already parsed these digits, so the optional holds a value.
        long code = static_cast<long>(*parseNumber(digits));
        std::string spelling = "<" + utf8FromUtf16(digits) + ">";
        // A code must fit one UTF-16 unit, 0 to 65535.
        if (code < 0 || code > largestCode)
            throw DescriptionError(line_, "character code " + spelling + " is out of range (0 to 65535)");
        if (code >= firstForbiddenCode && code <= lastForbiddenCode)
            throw DescriptionError(line_, "character code " + spelling + " is not allowed (0x80 to 0x9F)");
        return static_cast<char16_t>(code);
    }

    // Everything glued to the digits belongs to the number, so "12ab" and "0x" are reported whole.
    Token number() {
        // Takes the first digit or sign before scanning, so a leading "-" is kept in the text.
        std::size_t start = at_++;
        while (isWordChar(peek()) || peek() == u'.') ++at_;
        return {Token::Kind::Number, Text(text_.substr(start, at_ - start)), line_};
    }

    Token word() {
        std::size_t start = at_;
        while (isWordChar(peek())) ++at_;
        return {Token::Kind::Word, Text(text_.substr(start, at_ - start)), line_};
    }

    Token symbol() {
        // Two-character operators are tried first so that "<=" is not split into "<" and "=".
        static constexpr std::u16string_view pairs[] = {u"<>", u"<=", u">="};
        for (std::u16string_view pair : pairs) {
            if (text_.substr(at_, 2) == pair) {
                at_ += 2;
                return {Token::Kind::Symbol, Text(pair), line_};
            }
        }
        static constexpr std::u16string_view singles = u"&#{}(),-@!+*=<>";
        char16_t c = peek();
        if (singles.find(c) == std::u16string_view::npos)
            throw DescriptionError(line_, "unexpected character '" + utf8FromUtf16(std::u16string_view(&c, 1)) + "'");
        ++at_;
        return {Token::Kind::Symbol, Text(1, c), line_};
    }

    std::u16string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

}  // namespace

std::vector<Token> tokenize(std::u16string_view description) { return Tokenizer(description).run(); }

// Used in error messages; a Word, Number or Symbol is shown as its text in quotes.
std::string describe(const Token& token) {
    switch (token.kind) {
    case Token::Kind::End: return "end of file";
    case Token::Kind::String: return "the string \"" + utf8FromUtf16(token.text) + "\"";
    default: return "\"" + utf8FromUtf16(token.text) + "\"";
    }
}

}  // namespace makesis
