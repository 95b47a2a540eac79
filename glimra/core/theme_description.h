#pragma once
// The package description the build writes for makesis: 62 lines naming the theme and the 27 files a
// built theme installs on the phone.

#include <string>
#include <string_view>
#include <vector>

namespace glimra {

// The contact address that the description's third line carries, a setting of the build.
inline constexpr std::string_view kThemeContactAddress = "themes@glimra.example";

// The font the theme installs is named by a number drawn below this bound.
inline constexpr unsigned kFontNumberBound = 65535;

// Where the build moves the progress bar while it writes the lines: after the line of that number.
struct DescriptionProgressMark {
    std::size_t afterLine;
    int progress;
};
inline constexpr DescriptionProgressMark kDescriptionProgressMarks[] = {{17, 45}, {44, 55}};

struct ThemeDescription {
    std::string file;                // "SIS\<file name>.pkg", relative to the work folder
    std::vector<std::string> lines;  // UTF-8, without their line ends
};

// Every text goes in as typed. A double quote in the theme name cannot stand inside the name's quotes,
// so it is written as the character code <34> between two quoted pieces, which makesis joins again; a
// control character (a pasted name may hold CR, LF, NUL or others) is written as a blank, so the
// description keeps its 62 lines and makesis reads the name to its end.
ThemeDescription describeTheme(std::string_view themeName, std::string_view fileName, unsigned fontNumber,
                               std::string_view contactAddress);

// The lines as the file holds them: in the ANSI code page, each ended by CR LF, no byte-order mark.
std::string descriptionBytes(const std::vector<std::string>& lines);

}  // namespace glimra
