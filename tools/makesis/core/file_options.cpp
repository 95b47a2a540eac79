/*
 * Reads the option codes after a file line's destination from a token cursor into FileOptions.
 * Each word is looked up in a table that accepts a short and a long spelling. parseFileOptions
 * takes the type word first, then hands the cursor to the reader for that type, which takes only
 * the words the type allows and in a fixed order. Anything still left after a comma is refused,
 * and the message tells a known word in the wrong place from an unknown one.
 */
#include "tools/makesis/core/file_options.h"

#include "platform/core/codepage.h"
#include "tools/makesis/core/diagnostic.h"

#include <span>

namespace makesis {
namespace {

struct OptionWord {
    std::u16string_view shortForm;
    std::u16string_view longForm;
    std::uint32_t value;
};

constexpr OptionWord typeWords[] = {
    {u"FF", u"FILE", static_cast<std::uint32_t>(FileType::File)},
    {u"FT", u"FILETEXT", static_cast<std::uint32_t>(FileType::DisplayText)},
    {u"FR", u"FILERUN", static_cast<std::uint32_t>(FileType::Run)},
    {u"FN", u"FILENULL", static_cast<std::uint32_t>(FileType::Null)},
    {u"FM", u"FILEMIME", static_cast<std::uint32_t>(FileType::Mime)},
};

// Mode values sit in the low bits and end values at 0x100 and 0x200, so one mode and one end can
// be ORed into details without overlap; for example, RR with RW gives 0x201.
constexpr std::uint32_t runRemove = 1;
constexpr std::uint32_t runBoth = 2;
constexpr std::uint32_t closeWhenDone = 0x100;
constexpr std::uint32_t waitForEnd = 0x200;

constexpr OptionWord textButtons[] = {
    {u"TC", u"TEXTCONTINUE", 0}, {u"TS", u"TEXTSKIP", 1}, {u"TA", u"TEXTABORT", 2}, {u"TE", u"TEXTEXIT", 3},
};
constexpr OptionWord runModes[] = {
    {u"RI", u"RUNINSTALL", 0}, {u"RR", u"RUNREMOVE", runRemove}, {u"RB", u"RUNBOTH", runBoth},
};
// "RE" is the other spelling of RS.
constexpr OptionWord runEnds[] = {
    {u"RS", u"RUNSENDEND", closeWhenDone}, {u"RE", u"RE", closeWhenDone}, {u"RW", u"RUNWAITEND", waitForEnd},
};
// An opened file closes (OC) or is waited for (OW) with the same bits as a run file.
constexpr OptionWord mimeEnds[] = {
    {u"RS", u"RUNSENDEND", closeWhenDone}, {u"RE", u"RE", closeWhenDone}, {u"OC", u"OC", closeWhenDone},
    {u"RW", u"RUNWAITEND", waitForEnd},    {u"OW", u"OW", waitForEnd},
};

using WordTable = std::span<const OptionWord>;

const OptionWord* find(WordTable table, const Token& token) {
    if (token.kind != Token::Kind::Word) return nullptr;
    for (const OptionWord& word : table) {
        if (sameWord(word.shortForm, token.text) || sameWord(word.longForm, token.text)) return &word;
    }
    return nullptr;
}

// The word after the next comma when it belongs to `table`; the comma and the word are consumed.
const OptionWord* takeWord(TokenCursor& in, WordTable table) {
    // This only peeks past the comma, so a word from another table leaves both the comma and the
    // word for the next reader or for refuseLeftover.
    if (!in.atSymbol(u",")) return nullptr;
    const OptionWord* word = find(table, in.peek(1));
    if (word) {
        in.take();
        in.take();
    }
    return word;
}

// Whatever still follows a comma did not fit the file type.
void refuseLeftover(TokenCursor& in) {
    if (!in.atSymbol(u",")) return;
    const Token& token = in.peek(1);
    if (token.kind != Token::Kind::Word) {
        in.take();
        in.fail("an option word");
    }
    // Example "FR,RW,RI": RW is taken as the run end, and RI is left over. Because RI is a run
    // mode, which must come before the end, it gets "does not belong here" rather than "unknown".
    static constexpr WordTable allTables[] = {typeWords, textButtons, runModes, runEnds, mimeEnds};
    for (WordTable table : allTables) {
        if (find(table, token))
            throw DescriptionError(token.line, "option word " + describe(token) + " does not belong here");
    }
    throw DescriptionError(token.line, "unknown option word " + describe(token));
}

void parseRunOptions(TokenCursor& in, FileOptions& options) {
    int line = in.line();
    const OptionWord* mode = takeWord(in, runModes);
    const OptionWord* end = takeWord(in, runEnds);
    options.details = (mode ? mode->value : 0) | (end ? end->value : 0);
    bool atRemoval = mode && (mode->value == runRemove || mode->value == runBoth);
    // Running at removal (RR or RB) is refused unless RW is among the bits; RI or no mode at all
    // needs nothing more.
    if (atRemoval && !(options.details & waitForEnd))
        throw DescriptionError(line, "run option " + utf8FromUtf16(mode->shortForm) + " needs RW");
}

void parseMimeOptions(TokenCursor& in, FileOptions& options) {
    // The MIME text is taken only when the token after the comma is a string; its UTF-16 text goes
    // through UTF-8 to the 8-bit code page.
    if (in.atSymbol(u",") && in.peek(1).kind == Token::Kind::String) {
        in.take();
        options.mime = platform::toAnsi(utf8FromUtf16(in.take().text));
    }
    if (const OptionWord* end = takeWord(in, mimeEnds)) options.details = end->value;
}

}  // namespace

FileOptions parseFileOptions(TokenCursor& in) {
    FileOptions options;
    if (const OptionWord* type = takeWord(in, typeWords)) {
        options.type = static_cast<FileType>(type->value);
        switch (options.type) {
        case FileType::DisplayText:
            if (const OptionWord* button = takeWord(in, textButtons)) {
                options.details = button->value;
                // The flag is needed because TC has value 0, so details alone cannot tell it from
                // no button.
                options.textButtonGiven = true;
            }
            break;
        case FileType::Run: parseRunOptions(in, options); break;
        case FileType::Mime: parseMimeOptions(in, options); break;
        default: break;
        }
    }
    // This is also reached when no type word was given, so a run or text word without its type
    // word is refused, while no code at all leaves FF.
    refuseLeftover(in);
    return options;
}

}  // namespace makesis
