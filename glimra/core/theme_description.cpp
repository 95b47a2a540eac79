#include "glimra/core/theme_description.h"

#include "glimra/core/build_folder.h"
#include "platform/core/codepage.h"

namespace glimra {
namespace {

struct ThemeFileLine {
    std::string_view source;
    std::string_view destination;  // empty: shown during installation, installed nowhere
    std::string_view options;
};

// The font's destination is left out: its name is drawn at every build.
constexpr std::string_view kFontSource = "kde.gdr";
constexpr std::string_view kFontFolder = "c:\\system\\fonts\\";

constexpr ThemeFileLine kThemeFiles[] = {
    {"Hello.txt", "", ",FT,TA"},
    {"restorez_Avkon.exe", "c:\\system\\apps\\theme\\restorez_Avkon.exe", ",FR,RR,RW"},
    {"del_logo.exe", "c:\\system\\apps\\theme\\del_logo.exe", ",FR,RI,RW"},
    {"Avkon.mbm", "c:\\system\\data\\Avkon.mbm", ""},
    {"del_fonts.exe", "c:\\system\\apps\\theme\\del_fonts.exe", ",FR,RR,RW"},
    {"restorez.exe", "c:\\system\\apps\\theme\\restorez.exe", ",FR,RR,RW"},
    {kFontSource, kFontFolder, ""},
    {"AvkonEx.mbm", "c:\\system\\data\\AvkonEx.mbm", ""},
    {"menu_folders.mbm", "c:\\system\\data\\menu_folders.mbm", ""},
    {"EidPic.mbm", "c:\\system\\data\\EidPic.mbm", ""},
    {"backgroundimage.mbm", "c:\\system\\data\\backgroundimage.mbm", ""},
    {"xxAppCtrl.aif", "c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.aif", ""},
    {"xxAppCtrl.app", "c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.app", ""},
    {"xxAppCtrl.r01", "c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.r01", ""},
    {"xxAppCtrl.r03", "c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.r03", ""},
    {"xxAppCtrl.r16", "c:\\system\\apps\\xxAppCtrl\\xxAppCtrl.r16", ""},
    {"xxAppctrl_caption.r01", "c:\\system\\apps\\xxAppCtrl\\xxAppctrl_caption.r01", ""},
    {"xxAppctrl_caption.r03", "c:\\system\\apps\\xxAppCtrl\\xxAppctrl_caption.r03", ""},
    {"xxAppctrl_caption.r16", "c:\\system\\apps\\xxAppCtrl\\xxAppctrl_caption.r16", ""},
    {"xxMenu.aif", "c:\\system\\apps\\xxMenu\\xxMenu.aif", ""},
    {"xxMenu.app", "c:\\system\\apps\\xxMenu\\xxMenu.app", ""},
    {"xxMenu.r01", "c:\\system\\apps\\xxMenu\\xxMenu.r01", ""},
    {"xxMenu.r03", "c:\\system\\apps\\xxMenu\\xxMenu.r03", ""},
    {"xxMenu.r16", "c:\\system\\apps\\xxMenu\\xxMenu.r16", ""},
    {"xxMenu_caption.r01", "c:\\system\\apps\\xxMenu\\xxMenu_caption.r01", ""},
    {"xxMenu_caption.r03", "c:\\system\\apps\\xxMenu\\xxMenu_caption.r03", ""},
    {"xxMenu_caption.r16", "c:\\system\\apps\\xxMenu\\xxMenu_caption.r16", ""},
};

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string quotedName(std::string_view name) {
    std::string text = "\"";
    for (char c : name) {
        if (c == '"')
            text += "\"<34>\"";
        else
            text += c == '\r' || c == '\n' ? ' ' : c;
    }
    return text + "\"";
}

std::string fileLine(const ThemeFileLine& file, unsigned fontNumber) {
    std::string destination(file.destination);
    if (file.source == kFontSource) destination += std::to_string(fontNumber) + ".gdr";
    return quoted(file.source) + "-" + quoted(destination) + std::string(file.options);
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
        if (&file != kThemeFiles) description.lines.emplace_back();
        description.lines.push_back(fileLine(file, fontNumber));
    }
    return description;
}

std::string descriptionBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += platform::toAnsi(line) + "\r\n";
    return bytes;
}

}  // namespace glimra
