/*
 * Checks the typed names, draws the font number and runs the whole package build in a fixed order.
 * The carried phone files, the build steps, the carried makesis, the install notice and the
 * description are written into the build folder. makesis is then run there, and its package is
 * copied to the program folder. Progress climbs 1, 2 and so on for each carried file, then 23, 25
 * and 35, then 45 and 55 from the description marks, then 60, 70, 85 and 100.
 */
#include "glimra/core/theme_build.h"

#include "glimra/core/build_folder.h"
#include "glimra/core/build_steps.h"
#include "glimra/core/carried_tool.h"
#include "glimra/core/runtime_stop.h"
#include "glimra/core/text_file.h"
#include "glimra/core/theme_description.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"

#include <chrono>
#include <filesystem>
#include <random>

namespace glimra {
namespace {

namespace fs = std::filesystem;

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "ab" counts 2 and "é"
    // (C3 A9) counts 1.
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

void writeInstallNotice(const WorkFolder& work, std::string_view greeting) {
    std::string text;
    // Each LF becomes CR LF: "Hi\nyou" is written as "Hi\r\nyou".
    for (char c : greeting) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    TextFile notice(work.file(inBuildFolder("Hello.txt")));
    notice.text(text);
    notice.close();
}

void writeDescription(const WorkFolder& work, const ThemeDescription& description, const BuildProgress& progress) {
    TextFile file(work.file(description.file));
    const auto* mark = std::begin(kDescriptionProgressMarks);
    for (std::size_t number = 1; number <= description.lines.size(); ++number) {
        file.line(description.lines[number - 1]);
        if (mark != std::end(kDescriptionProgressMarks) && mark->afterLine == number) progress((mark++)->progress);
    }
    file.close();
}

// makesis on the description in the build folder, found as a start from there finds it, its name one
// argument whatever it holds; true when it left this run's package there.
bool runMakesis(const fs::path& buildFolder, std::string_view fileName) {
    stopUnlessEnterable(platform::resolveIgnoringCase(buildFolder));
    const fs::path package = buildFolder / (std::string(fileName) + ".SIS");
    platform::deleteFile(package);
    // The package left by a deletion that failed would pass the existence test below, so the run
    // gives up here.
    if (platform::fileExists(package)) return false;  // an earlier package that stays cannot be told apart
    const auto program = platform::findProgram(kMakesisProgram, buildFolder);
    if (!program) return false;
    // The .pkg name goes quoted, as a single argument.
    platform::runAndWait(*program, platform::quoteArgument(std::string(fileName) + ".pkg"), buildFolder, std::nullopt);
    // Success is judged only by the package standing after the run.
    return platform::fileExists(package);
}

}  // namespace

bool isFileNameCharacter(char32_t code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == '_' || (code >= 'a' && code <= 'z');
}

BuildNamesCheck checkBuildNames(std::string_view themeName, std::string_view fileName) {
    // Emptiness is tested before length, so two empty names give NameMissing.
    if (themeName.empty() || fileName.empty()) return BuildNamesCheck::NameMissing;
    // Length counts characters, not bytes, so the two bytes of "é" count as one character and give
    // FileNameTooShort.
    if (characterCount(fileName) < 2) return BuildNamesCheck::FileNameTooShort;
    // Every byte of a character beyond ASCII fails on its own, so the UTF-8 bytes can be tested one by one.
    for (char c : fileName)
        if (!isFileNameCharacter(static_cast<unsigned char>(c))) return BuildNamesCheck::FileNameHasOtherCharacters;
    return BuildNamesCheck::Passed;
}

unsigned drawFontNumber() {
    // Two calls within the same clock tick get the same seed and so the same number.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    // The bounds are inclusive, so the number falls in 0 to kFontNumberBound - 1.
    return std::uniform_int_distribution<unsigned>(0, kFontNumberBound - 1)(generator);
}

bool buildThemePackage(const WorkFolder& work, const ThemeBuildRequest& request, const BuildProgress& progress) {
    const fs::path buildFolder = work.file(kBuildFolder);
    platform::createFolder(buildFolder);
    if (!request.defaultFont.empty()) copyIntoWorkFolder(work, request.defaultFont, kThemeFontFile);
    for (std::size_t row = 0; row < kCarriedPhoneFiles.size(); ++row) {
        writeCarriedPhoneFile(work, kCarriedPhoneFiles[row]);
        // The progress for the nth carried file is n percent.
        progress(static_cast<int>(row) + 1);
    }
    const char digit = request.schemeDigit;
    PrepareBuildStep(work, BuildStep::MenuFolders, digit);
    progress(23);
    writeCarriedTool(kMakesisResource, work.file(inBuildFolder(kMakesisProgram)));
    progress(25);
    writeInstallNotice(work, request.greeting);
    progress(35);
    writeDescription(work,
                     describeTheme(request.themeName, request.fileName, drawFontNumber(), kThemeContactAddress),
                     progress);
    PrepareBuildStep(work, BuildStep::WriteBmconv, digit);
    PrepareBuildStep(work, BuildStep::EidPic, digit);
    progress(60);
    PrepareBuildStep(work, BuildStep::Background, digit);
    progress(70);
    PrepareBuildStep(work, BuildStep::Avkon, digit);
    PrepareBuildStep(work, BuildStep::AvkonEx, digit);
    progress(85);
    const bool built = runMakesis(buildFolder, request.fileName);
    // The copy is attempted only when makesis left its package. A false result from copyFile
    // counts as copied, and the copy's extension becomes lower-case ".sis".
    const bool copied = built && !platform::copyFile(buildFolder / (request.fileName + ".SIS"),
                                                     platform::programFolder() / (request.fileName + ".sis"), false);
    progress(100);
    return copied;
}

}  // namespace glimra
