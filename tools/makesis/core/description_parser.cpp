/*
 * Turns the decoded text of a package description into a PackageDescription. The whole text is
 * tokenized up front, then statement reads one line at a time, choosing the line's kind by its
 * first token. Languages and the header set package-wide fields, and requisites and capabilities
 * go to their own lists. File, component, options and condition lines become records, in order.
 * The parser enforces the order rules itself: languages before the header, the header before every
 * other line, balanced IF blocks with at most one ELSE each. finish checks what is only known at
 * the end, and every fault throws DescriptionError with a line.
 */
#include "tools/makesis/core/description_parser.h"

#include "tools/makesis/core/condition_parser.h"
#include "tools/makesis/core/diagnostic.h"
#include "tools/makesis/core/file_options.h"
#include "tools/makesis/core/install_path.h"
#include "tools/makesis/core/language_codes.h"
#include "tools/makesis/core/sis_format.h"
#include "tools/makesis/core/token_cursor.h"

#include <algorithm>
#include <span>

namespace makesis {
namespace {

struct HeaderWord {
    std::u16string_view shortForm;
    std::u16string_view longForm;
    std::uint16_t flag;
};

// Header flags are ORed into the package flags, so a flag given twice has no further effect.
constexpr HeaderWord headerFlags[] = {
    {u"IU", u"IUNICODE", sis::kOptionUnicode},
    {u"NC", u"NOCOMPRESS", sis::kOptionNoCompress},
    {u"SH", u"SHUTDOWNAPPS", sis::kOptionShutdownApps},
};

// The flag field holds the PackageType value, which is cast back when TYPE= picks an entry.
constexpr HeaderWord packageTypes[] = {
    {u"SA", u"SISAPP", static_cast<std::uint16_t>(PackageType::App)},
    {u"SY", u"SISSYSTEM", static_cast<std::uint16_t>(PackageType::System)},
    {u"SO", u"SISOPTION", static_cast<std::uint16_t>(PackageType::Option)},
    {u"SC", u"SISCONFIG", static_cast<std::uint16_t>(PackageType::Config)},
    {u"SP", u"SISPATCH", static_cast<std::uint16_t>(PackageType::Patch)},
    {u"SU", u"SISUPGRADE", static_cast<std::uint16_t>(PackageType::Upgrade)},
};

// Only a word token can match, and it may match either form without case, such as "sisapp" or
// "sa".
const HeaderWord* findHeaderWord(std::span<const HeaderWord> table, const Token& token) {
    if (token.kind != Token::Kind::Word) return nullptr;
    auto match = std::find_if(table.begin(), table.end(), [&](const HeaderWord& word) {
        return sameWord(word.shortForm, token.text) || sameWord(word.longForm, token.text);
    });
    return match == table.end() ? nullptr : &*match;
}

constexpr std::size_t mostOptions = 128;  // the options record's "selected" bitmap has 128 bits
constexpr std::u16string_view packageExtension = u".sis";

// The comparison ignores case, so "Part.SIS" passes, while a name shorter than ".sis" fails.
bool endsWithPackageExtension(const Text& name) {
    return name.size() >= packageExtension.size() &&
           sameWord(std::u16string_view(name).substr(name.size() - packageExtension.size()), packageExtension);
}

FileVariant variantOf(Text source) {
    FileVariant variant;
    variant.source = std::move(source);
    return variant;
}

constexpr std::size_t mostRecords = 65535;  // the header counts them in 16 bits

class DescriptionParser {
public:
    explicit DescriptionParser(std::u16string_view text) : in_(tokenize(text)) {}

    // Each statement consumes its own line's tokens, then finish runs the checks that need the
    // whole description.
    PackageDescription run() {
        while (!in_.atEnd()) statement();
        finish();
        return std::move(package_);
    }

private:
    void statement() {
        const Token& token = in_.peek();
        // The "&", "#" and "*" lines are handled before the header check, since languages must
        // come before the header and the header is what that check looks for.
        if (in_.atSymbol(u"&")) return languages();
        if (in_.atSymbol(u"#")) return header();
        if (in_.atSymbol(u"*")) throw DescriptionError(token.line, "signing packages is not supported");
        // Any word goes to conditionLine, which decides whether it is a condition keyword, so an
        // unknown word is reported as an unknown line rather than as a missing header.
        if (token.kind == Token::Kind::Word) return conditionLine();
        requireHeader();
        if (in_.atSymbol(u"(")) return requisite();
        if (token.kind == Token::Kind::String) return fileLine();
        // A "{" starts a multi-language component when "@" follows it, and a multi-language file
        // line otherwise.
        if (in_.atSymbol(u"{")) return in_.atSymbol(u"@", 1) ? multiLanguageComponent() : multiLanguageFile();
        if (in_.atSymbol(u"@")) return component();
        if (in_.atSymbol(u"!")) return options();
        if (in_.atSymbol(u"+")) return capabilities();
        throw DescriptionError(token.line, "unknown line starting with " + describe(token));
    }

    // Built in place: moving a finished record into the variant trips a false uninitialised warning.
    // The limit is met as the lines are read, so a description far too long fails at its first line too many.
    template <class Kind>
    void addRecord(Kind&& record) {
        // The count is checked before adding, so exactly 65535 records are accepted and the
        // 65536th fails at its own line. Requisites and capabilities are not records and do not
        // count.
        if (package_.records.size() == mostRecords)
            throw DescriptionError(record.line, "more than 65535 records (files, options and conditions)");
        package_.records.emplace_back(std::in_place_type<std::decay_t<Kind>>, std::forward<Kind>(record));
    }

    void requireHeader() {
        if (!headerSeen_) throw DescriptionError(in_.line(), "the package header (#{...}) must come before this line");
    }

    // With no languages listed, the package counts as one language. header adds English in that
    // case, so after the header the list is never empty.
    std::size_t languageCount() const { return package_.languages.empty() ? 1 : package_.languages.size(); }

    void languages() {
        int line = in_.take().line;
        if (headerSeen_) throw DescriptionError(line, "languages must come before the package header");
        if (!package_.languages.empty()) throw DescriptionError(line, "languages are given twice");
        do {
            // A copy, because it is still described in the duplicate message after take has moved
            // past it.
            const Token token = in_.peek();
            std::uint16_t language = 0;
            if (token.kind == Token::Kind::Word) {
                auto number = languageNumber(token.text);
                if (!number) throw DescriptionError(token.line, "unknown language code " + describe(token));
                language = *number;
                in_.take();
            } else {
                std::int64_t number = in_.expectNumber("language code or number");
                if (number < 0 || number > largestLanguageNumber)
                    throw DescriptionError(token.line, "language number " + describe(token) + " is out of range (0 to 1000)");
                language = static_cast<std::uint16_t>(number);
            }
            // Duplicates are found by a linear scan; a word and a number that name the same
            // language also count as a duplicate.
            if (std::find(package_.languages.begin(), package_.languages.end(), language) != package_.languages.end())
                throw DescriptionError(token.line, "language " + describe(token) + " is listed twice");
            package_.languages.push_back(language);
        } while (in_.takeSymbol(u","));
    }

    std::vector<Text> names(std::string_view what) {
        in_.expectSymbol(u"{", "before the " + std::string(what));
        // A count error is reported at the line of the first name, after the brace.
        int line = in_.line();
        std::vector<Text> list;
        do {
            list.push_back(in_.expectString(std::string(what)));
        } while (in_.takeSymbol(u","));
        in_.expectSymbol(u"}", "after the " + std::string(what));
        // With languages EN and FR, {"A"} fails as "expected 2 package names (one per language),
        // found 1".
        requireOnePerLanguage(list.size(), what, line);
        return list;
    }

    void requireOnePerLanguage(std::size_t count, std::string_view what, int line) const {
        if (count != languageCount())
            throw DescriptionError(line, "expected " + std::to_string(languageCount()) + " " + std::string(what) +
                                             " (one per language), found " + std::to_string(count));
    }

    void header() {
        int line = in_.take().line;
        if (headerSeen_) throw DescriptionError(line, "the package header is given twice");
        // English is assumed when no languages line came first; headerLine is kept for the
        // requisite check in finish.
        if (package_.languages.empty()) package_.languages.push_back(*languageNumber(u"EN"));
        headerSeen_ = true;
        package_.headerLine = line;
        package_.names = names("package names");
        in_.expectSymbol(u",", "after the package names");
        package_.uid = in_.expectUid();
        in_.expectSymbol(u",", "after the UID");
        package_.major = version("major version");
        in_.expectSymbol(u",", "after the major version");
        package_.minor = version("minor version");
        in_.expectSymbol(u",", "after the minor version");
        // The build number is kept in 32 bits; any further header options follow as a comma list.
        package_.build = static_cast<std::uint32_t>(in_.expectNumber("build number"));
        while (in_.takeSymbol(u",")) headerOption();
    }

    // Kept to the 16 bits the format stores, as packages made elsewhere rely on; a negative one would
    // come out as a large version.
    std::uint16_t version(const std::string& what) {
        const Token token = in_.peek();
        std::int64_t value = in_.expectNumber(what);
        if (value < 0) throw DescriptionError(token.line, what + " " + describe(token) + " is negative");
        // For example, 70000 keeps its low 16 bits and becomes 4464.
        return static_cast<std::uint16_t>(value & 0xFFFF);
    }

    void headerOption() {
        const Token& token = in_.peek();
        if (in_.atWord(u"TYPE")) {
            in_.take();
            in_.expectSymbol(u"=", "after TYPE");
            // The type word must be one of the six in packageTypes, and it is consumed only after
            // a match.
            const HeaderWord* type = findHeaderWord(packageTypes, in_.peek());
            if (!type) throw DescriptionError(in_.line(), "unknown package type " + describe(in_.peek()));
            package_.type = static_cast<PackageType>(type->flag);
            in_.take();
        } else if (const HeaderWord* flag = findHeaderWord(headerFlags, token)) {
            package_.flags |= flag->flag;
            in_.take();
        } else if (in_.atWord(u"ID") || in_.atWord(u"ISDISTRIBUTABLE")) {
            throw DescriptionError(token.line, "header option " + describe(token) + " is not supported");
        } else if (token.kind == Token::Kind::Word) {
            throw DescriptionError(token.line, "unknown header option " + describe(token));
        } else {
            in_.fail("a header option");
        }
    }

    void requisite() {
        int line = in_.line();
        // Requisites are package-wide, so they may stand only outside every IF block; they are
        // stored apart from the records.
        if (!openConditions_.empty()) throw DescriptionError(line, "a requisite cannot stand inside an IF block");
        Requisite requisite;
        requisite.uid = in_.expectUid();
        in_.expectSymbol(u",", "after the requisite's UID");
        requisite.major = version("major version");
        in_.expectSymbol(u",", "after the major version");
        requisite.minor = version("minor version");
        in_.expectSymbol(u",", "after the minor version");
        requisite.variant = static_cast<std::uint32_t>(in_.expectNumber("build number"));
        in_.expectSymbol(u",", "after the build number");
        requisite.names = names("requisite names");
        package_.requisites.push_back(std::move(requisite));
    }

    void fileLine() {
        FileRecord record;
        record.line = in_.line();
        record.variants.push_back(variantOf(in_.take().text));
        finishFileLine(record);
    }

    // The sources in braces are separated by blanks, not commas, and there must be one per
    // language.
    void multiLanguageFile() {
        FileRecord record;
        record.line = in_.take().line;
        record.multiLanguage = true;
        while (in_.peek().kind == Token::Kind::String) record.variants.push_back(variantOf(in_.take().text));
        in_.expectSymbol(u"}", "after the sources (one per language, separated by blanks)");
        requireOnePerLanguage(record.variants.size(), "sources", record.line);
        finishFileLine(record);
    }

    void finishFileLine(FileRecord& record) {
        in_.expectSymbol(u"-", "between the source and the destination");
        Text written = in_.expectString("a destination");
        FileOptions options = parseFileOptions(in_);
        // FN is refused only in the multi-language form.
        if (record.multiLanguage && options.type == FileType::Null)
            throw DescriptionError(record.line, "FN is not allowed in a multi-language file line");
        record.fileType = options.type;
        record.details = options.details;
        record.mime = std::move(options.mime);
        // A display-text line that gives a text button and an empty destination installs nothing,
        // so its destination stays empty instead of going through installDestination.
        bool showOnly = options.type == FileType::DisplayText && options.textButtonGiven && written.empty();
        record.destination = showOnly ? Text() : installDestination(written, record.line);
        addRecord(std::move(record));
    }

    void component() {
        FileRecord record;
        record.line = in_.take().line;
        record.variants.push_back(variantOf(in_.expectString("a component package")));
        finishComponent(record);
    }

    void multiLanguageComponent() {
        FileRecord record;
        record.line = in_.take().line;
        record.multiLanguage = true;
        while (in_.takeSymbol(u"@")) record.variants.push_back(variantOf(in_.expectString("a component package")));
        in_.expectSymbol(u"}", "after the component packages (one per language)");
        requireOnePerLanguage(record.variants.size(), "component packages", record.line);
        finishComponent(record);
    }

    void finishComponent(FileRecord& record) {
        for (const FileVariant& variant : record.variants) {
            // Every variant must name a .sis file, checked before the UID is read; the UID is then
            // kept in details.
            if (!endsWithPackageExtension(variant.source))
                throw DescriptionError(record.line, "component \"" + utf8FromUtf16(variant.source) + "\" is not a .sis file");
        }
        in_.expectSymbol(u",", "before the component's UID");
        record.fileType = FileType::Component;
        record.details = in_.expectUid();
        addRecord(std::move(record));
    }

    void options() {
        OptionsRecord record;
        record.line = in_.take().line;
        in_.expectSymbol(u"(", "after '!'");
        do {
            // Each option is a brace list of captions, one per language.
            record.captions.push_back(names("option captions"));
        } while (in_.takeSymbol(u","));
        in_.expectSymbol(u")", "after the options");
        // The count is checked once the whole line has been read, so a line with 129 options fails
        // at the "!" line.
        if (record.captions.size() > mostOptions)
            throw DescriptionError(record.line, "more than 128 options in one options line");
        addRecord(std::move(record));
    }

    void capabilities() {
        in_.take();
        in_.expectSymbol(u"(", "after '+'");
        do {
            Capability capability;
            // Keys and values are narrowed to 32 bits; capabilities are package-wide and are not
            // records.
            capability.key = static_cast<std::int32_t>(in_.expectNumber("capability key"));
            in_.expectSymbol(u"=", "after the capability key");
            capability.value = static_cast<std::int32_t>(in_.expectNumber("capability value"));
            package_.capabilities.push_back(capability);
        } while (in_.takeSymbol(u","));
        in_.expectSymbol(u")", "after the capabilities");
    }

    void conditionLine() {
        const Token& token = in_.peek();
        int line = token.line;
        ConditionRecord record;
        record.line = line;
        if (in_.atWord(u"IF")) {
            record.kind = ConditionKind::If;
        } else if (in_.atWord(u"ELSEIF")) {
            record.kind = ConditionKind::ElseIf;
        } else if (in_.atWord(u"ELSE")) {
            record.kind = ConditionKind::Else;
        } else if (in_.atWord(u"ENDIF")) {
            record.kind = ConditionKind::EndIf;
        } else {
            // Any other word ends up here, and it is reported before the header check.
            throw DescriptionError(line, "unknown line starting with " + describe(token));
        }
        requireHeader();
        in_.take();
        // The block structure is checked before the expression is parsed, so an ELSEIF after an
        // ELSE fails on its placement before its expression is read.
        placeCondition(record.kind, line);
        // ELSE and ENDIF carry no expression.
        if (record.kind == ConditionKind::If || record.kind == ConditionKind::ElseIf) record.expression = parseCondition(in_);
        addRecord(std::move(record));
    }

    // openConditions_ is a stack of the open IF blocks, innermost last; only IF pushes and only
    // ENDIF pops.
    void placeCondition(ConditionKind kind, int line) {
        if (kind == ConditionKind::If) {
            openConditions_.push_back({line, false});
            return;
        }
        if (openConditions_.empty()) throw DescriptionError(line, "ELSEIF, ELSE or ENDIF without IF");
        OpenCondition& open = openConditions_.back();
        if (kind == ConditionKind::EndIf) {
            openConditions_.pop_back();
        } else if (open.elseSeen) {
            throw DescriptionError(line, "ELSEIF or ELSE after ELSE");
        } else {
            // An ELSEIF leaves elseSeen false, so any number of them may come before the ELSE.
            open.elseSeen = kind == ConditionKind::Else;
        }
    }

    void finish() {
        // A missing header is reported at the line the cursor stopped on.
        int lastLine = in_.line();
        if (!headerSeen_) throw DescriptionError(lastLine, "the package header (#{...}) is missing");
        // An unclosed block is reported at the innermost IF still open.
        if (!openConditions_.empty()) throw DescriptionError(openConditions_.back().line, "IF without ENDIF");
        // Config, patch and upgrade packages must list their own UID among their requisites; a
        // missing one is reported at the header line.
        bool needsOwnRequisite = package_.type == PackageType::Config || package_.type == PackageType::Patch ||
                                 package_.type == PackageType::Upgrade;
        bool hasOwnRequisite = std::any_of(package_.requisites.begin(), package_.requisites.end(),
                                           [&](const Requisite& requisite) { return requisite.uid == package_.uid; });
        if (needsOwnRequisite && !hasOwnRequisite)
            throw DescriptionError(package_.headerLine,
                                   "package types SC, SP and SU need a requisite on the package's own UID");
    }

    // One open IF block: the IF's line, used for the unclosed-block error, and whether its ELSE
    // has come.
    struct OpenCondition {
        int line;
        bool elseSeen;
    };

    TokenCursor in_;
    PackageDescription package_;
    bool headerSeen_ = false;
    std::vector<OpenCondition> openConditions_;
};

}  // namespace

// A new parser for each call, so nothing carries over between descriptions.
PackageDescription parseDescription(std::u16string_view description) { return DescriptionParser(description).run(); }

}  // namespace makesis
