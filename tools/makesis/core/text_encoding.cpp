#include "tools/makesis/core/text_encoding.h"

#include "platform/core/codepage.h"
#include "tools/makesis/core/diagnostic.h"

#include <algorithm>
#include <string_view>

namespace makesis {
namespace {

using platform::TextMark;

// A shown text taken out of a package is UTF-16LE without a mark. 8-bit text never holds a NUL byte,
// so such a file is kept as it is instead of being widened a second time.
bool looksLikeUnmarkedUtf16Le(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 2 != 0) return false;
    for (std::size_t i = 1; i < bytes.size(); i += 2) {
        if (bytes[i] == 0) return true;
    }
    return false;
}

std::string_view asChars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> afterUtf8Mark(std::span<const std::uint8_t> bytes) {
    return bytes.subspan(platform::markBytes(TextMark::Utf8).size());
}

Text fromAnsiText(std::string_view chars) { return utf16FromUtf8(platform::fromAnsi(chars)); }

Text decodeWithoutMark(std::span<const std::uint8_t> bytes) {
    switch (platform::markOf(bytes)) {
    case TextMark::Utf16Le: return platform::utf16Units(bytes, false).substr(1);
    case TextMark::Utf16Be: return platform::utf16Units(bytes, true).substr(1);
    case TextMark::Utf8: return utf16FromUtf8(asChars(afterUtf8Mark(bytes)));
    case TextMark::None: break;
    }
    return fromAnsiText(asChars(bytes));
}

template <class String>
int lineOfUnit(const String& text, std::size_t index) {
    int line = 1;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) ++line;
    }
    return line;
}

// A sequence that is no character of the encoding comes out as the encoding's mark ("?" from a code
// page, U+FFFD from UTF-8); a line with more marks out than were written in holds such bytes.
void requireCharacters(std::string_view chars, char16_t mark, std::string_view markBytes, Text (*decode)(std::string_view),
                       const std::string& encoding) {
    auto marksIn = [&](std::string_view piece) {
        std::size_t count = 0;
        for (std::size_t at = piece.find(markBytes); at != std::string_view::npos; at = piece.find(markBytes, at + 1)) ++count;
        return count;
    };
    auto marksOut = [&](std::string_view piece) {
        Text text = decode(piece);
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), mark));
    };
    if (marksOut(chars) == marksIn(chars)) return;
    for (std::size_t start = 0; start < chars.size();) {
        std::size_t end = std::min(chars.find('\n', start), chars.size());
        std::string_view line = chars.substr(start, end - start);
        if (marksOut(line) > marksIn(line))
            throw DescriptionError(lineOfUnit(chars, start), "bytes that are not characters in " + encoding);
        start = end + 1;
    }
}

// A high surrogate not followed by a low one, or a low one alone, is no character.
void requirePairedSurrogates(const Text& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool high = text[i] >= 0xD800 && text[i] < 0xDC00;
        bool low = text[i] >= 0xDC00 && text[i] < 0xE000;
        bool paired = high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (paired) ++i;
        else if (high || low) throw DescriptionError(lineOfUnit(text, i), "bytes that are not characters in UTF-16");
    }
}

}  // namespace

Text decodeDescription(std::span<const std::uint8_t> bytes) {
    TextMark form = platform::markOf(bytes);
    if (platform::isUtf16(form) && bytes.size() % 2 != 0)
        throw DescriptionError(0, "not a text file: UTF-16 text of odd length");
    if (form == TextMark::None) {
        // The code page conversion would hide a NUL byte, so look at the bytes themselves.
        std::string_view chars = asChars(bytes);
        if (std::size_t nul = chars.find('\0'); nul != std::string_view::npos) {
            Text before = utf16FromUtf8(platform::fromAnsi(chars.substr(0, nul)));
            throw DescriptionError(lineOfUnit(before, before.size()), "not a text file: it holds a NUL byte");
        }
    }
    if (form == TextMark::None) requireCharacters(asChars(bytes), u'?', "?", fromAnsiText, "the code page " + platform::ansiCodePage());
    if (form == TextMark::Utf8) requireCharacters(asChars(afterUtf8Mark(bytes)), u'\uFFFD', "\xEF\xBF\xBD", utf16FromUtf8, "UTF-8");
    Text text = decodeWithoutMark(bytes);
    if (platform::isUtf16(form)) requirePairedSurrogates(text);
    if (std::size_t nul = text.find(u'\0'); nul != Text::npos)
        throw DescriptionError(lineOfUnit(text, nul), "not a text file: it holds a NUL character");
    return text;
}

std::vector<std::uint8_t> textAsUtf16Le(std::span<const std::uint8_t> bytes) {
    TextMark form = platform::markOf(bytes);
    if (form == TextMark::Utf16Le || (form == TextMark::None && looksLikeUnmarkedUtf16Le(bytes)))
        return {bytes.begin(), bytes.end()};
    Text units = form == TextMark::Utf16Be ? platform::utf16Units(bytes, true) : decodeWithoutMark(bytes);
    return platform::utf16Bytes(units, false);
}

}  // namespace makesis
