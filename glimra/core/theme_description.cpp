/*
 * Builds the package description that makesis reads. There are nine fixed header lines, with the
 * theme name quoted inside, then one line for each of the 27 files in kThemeFiles, each after a
 * blank line except the first. That gives 9 + 27 + 26 = 62 lines. descriptionBytes turns lines
 * into the file's bytes.
 */
#include "glimra/core/theme_description.h"

#include "glimra/core/build_folder.h"
#include "glimra/core/theme_parts.h"
#include "platform/core/codepage.h"

namespace glimra {
namespace {

struct ThemeFileLine {
    std::string_view source;
    std::string_view destinationFolder;  // keeping its name; empty: shown during installation, installed nowhere
    std::string_view options;
};

// The font's name in its folder is drawn at every build.
constexpr std::string_view kFontSource = "kde.gdr";
constexpr std::string_view kFontFolder = "c:\\system\\fonts\\";
constexpr std::string_view kDataFolder = "c:\\system\\data\\";
constexpr std::string_view kThemeToolsFolder = "c:\\system\\apps\\theme\\";
constexpr std::string_view kAppCtrlFolder = "c:\\system\\apps\\xxAppCtrl\\";
constexpr std::string_view kMenuAppFolder = "c:\\system\\apps\\xxMenu\\";

constexpr ThemeFileLine kThemeFiles[] = {
    {"Hello.txt", "", ",FT,TA"},
    {"restorez_Avkon.exe", kThemeToolsFolder, ",FR,RR,RW"},
    {"del_logo.exe", kThemeToolsFolder, ",FR,RI,RW"},
    {kAvkonPart.fileName, kDataFolder, ""},
    {"del_fonts.exe", kThemeToolsFolder, ",FR,RR,RW"},
    {"restorez.exe", kThemeToolsFolder, ",FR,RR,RW"},
    {kFontSource, kFontFolder, ""},
    {kAvkonExPart.fileName, kDataFolder, ""},
    {kMenuFoldersPart.fileName, kDataFolder, ""},
    {kEidPicPart.fileName, kDataFolder, ""},
    {kBackgroundPart.fileName, kDataFolder, ""},
    {"xxAppCtrl.aif", kAppCtrlFolder, ""},
    {"xxAppCtrl.app", kAppCtrlFolder, ""},
    {"xxAppCtrl.r01", kAppCtrlFolder, ""},
    {"xxAppCtrl.r03", kAppCtrlFolder, ""},
    {"xxAppCtrl.r16", kAppCtrlFolder, ""},
    {"xxAppctrl_caption.r01", kAppCtrlFolder, ""},
    {"xxAppctrl_caption.r03", kAppCtrlFolder, ""},
    {"xxAppctrl_caption.r16", kAppCtrlFolder, ""},
    {"xxMenu.aif", kMenuAppFolder, ""},
    {"xxMenu.app", kMenuAppFolder, ""},
    {"xxMenu.r01", kMenuAppFolder, ""},
    {"xxMenu.r03", kMenuAppFolder, ""},
    {"xxMenu.r16", kMenuAppFolder, ""},
    {"xxMenu_caption.r01", kMenuAppFolder, ""},
    {"xxMenu_caption.r03", kMenuAppFolder, ""},
    {"xxMenu_caption.r16", kMenuAppFolder, ""},
};

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The length of the control character (C0, DEL or C1) that starts at `at` of the UTF-8 text; 0 for any
// other character.
std::size_t controlCharacterAt(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // C0 controls and DEL take a single byte in UTF-8.
    if (byte < 0x20 || byte == 0x7F) return 1;
    // C1 controls U+0080 to U+009F are encoded as C2 followed by 80 to 9F. A C2 at the very end of
    // the text is left as it stands.
    const bool c1 = byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[at + 1]) <= 0x9F;
    return c1 ? 2 : 0;
}

std::string quotedName(std::string_view name) {
    std::string text = "\"";
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (const std::size_t control = controlCharacterAt(name, at)) {
            text += ' ';
            // Moves past the C1 control's second byte; the loop's own increment takes the first.
            at += control - 1;
        } else if (name[at] == '"') {
            // The open quote is closed, <34> is added, and a new quote opens: a"b gives
            // "a"<34>"b".
            text += "\"<34>\"";
        } else {
            text += name[at];
        }
    }
    return text + "\"";
}

std::string fileLine(const ThemeFileLine& file, unsigned fontNumber) {
    std::string destination(file.destinationFolder);
    // The font's destination is named by the drawn number: 123 gives c:\system\fonts\123.gdr.
    if (file.source == kFontSource)
        destination += std::to_string(fontNumber) + ".gdr";
    else if (!destination.empty())
        destination += file.source;
    // The Hello.txt entry gives "Hello.txt"-"",FT,TA.
    return inQuotes(file.source) + "-" + inQuotes(destination) + std::string(file.options);
}

}  // namespace

ThemeDescription describeTheme(std::string_view themeName, std::string_view fileName, unsigned fontNumber,
                               std::string_view contactAddress) {
    ThemeDescription description;
    description.file = inBuildFolder(std::string(fileName) + ".pkg");
    description.lines = {
        ";Themes for Siemens SX1!!!",
        ";-=Vessik=-",
        ";E-mail: " + std::string(contactAddress),
        "",
        "&RU",
        "",
        "#{" + quotedName(themeName) + "},(01000000),2,2,1",
        "(0x101F6F88), 0, 0, 0, {\"Series60ProduktID\"}",
        "",
    };
    for (const ThemeFileLine& file : kThemeFiles) {
        // Compares the entry's address to the start of the array, so every file line but the first
        // gets a blank line before it.
        if (&file != kThemeFiles) description.lines.emplace_back();
        description.lines.push_back(fileLine(file, fontNumber));
    }
    return description;
}

std::string descriptionBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    // Each line is converted to ANSI on its own, then CR LF is added, including after the last
    // line.
    for (const std::string& line : lines) bytes += platform::toAnsi(line) + "\r\n";
    return bytes;
}

}  // namespace glimra
