#include "glimra/core/theme_build.h"

#include "glimra/core/build_folder.h"
#include "glimra/core/build_steps.h"
#include "glimra/core/carried_tool.h"
#include "glimra/core/runtime_stop.h"
#include "glimra/core/text_file.h"
#include "glimra/core/theme_description.h"
#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace glimra {
namespace {

namespace fs = std::filesystem;

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

fs::path buildFolder() { return workFile(kBuildFolder); }

void writeInstallNotice(std::string_view greeting) {
    std::string text;
    for (char c : greeting) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    TextFile notice(workFile(inBuildFolder("Hello.txt")));
    notice.text(text);
    notice.close();
}

void writeDescription(const ThemeDescription& description, const BuildProgress& progress) {
    TextFile file(workFile(description.file));
    const auto* mark = std::begin(kDescriptionProgressMarks);
    for (std::size_t number = 1; number <= description.lines.size(); ++number) {
        file.line(description.lines[number - 1]);
        if (mark != std::end(kDescriptionProgressMarks) && mark->afterLine == number) progress((mark++)->progress);
    }
    file.close();
}

void makeBuildFolderCurrent() {
    if (::chdir(platform::resolveIgnoringCase(buildFolder()).c_str()) != 0) throw RuntimeStop(runtimeErrorCode(errno));
}

// makesis on the description in the build folder, its name one argument whatever it holds; true when
// it left this run's package there.
bool runMakesis(std::string_view fileName) {
    makeBuildFolderCurrent();
    const fs::path package = buildFolder() / (std::string(fileName) + ".SIS");
    platform::deleteFile(package);
    if (platform::fileExists(package)) return false;  // an earlier package that stays cannot be told apart
    const auto program = platform::findProgram(kMakesisProgram);
    if (!program) return false;
    platform::runAndWait(*program, platform::quoteArgument(std::string(fileName) + ".pkg"), buildFolder(), std::nullopt);
    return platform::fileExists(package);
}

}  // namespace

bool isFileNameCharacter(char32_t code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == '_' || (code >= 'a' && code <= 'z');
}

BuildNamesCheck checkBuildNames(std::string_view themeName, std::string_view fileName) {
    if (themeName.empty() || fileName.empty()) return BuildNamesCheck::NameMissing;
    if (characterCount(fileName) < 2) return BuildNamesCheck::FileNameTooShort;
    // Every byte of a character beyond ASCII fails on its own, so the UTF-8 bytes can be tested one by one.
    for (char c : fileName)
        if (!isFileNameCharacter(static_cast<unsigned char>(c))) return BuildNamesCheck::FileNameHasOtherCharacters;
    return BuildNamesCheck::Passed;
}

unsigned drawFontNumber() {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<unsigned>(0, kFontNumberBound - 1)(generator);
}

bool buildThemePackage(const ThemeBuildRequest& request, const BuildProgress& progress) {
    platform::createFolder(buildFolder());
    if (!request.defaultFont.empty()) copyIntoWorkFolder(request.defaultFont, kThemeFontFile);
    for (std::size_t row = 0; row < kCarriedPhoneFiles.size(); ++row) {
        writeCarriedPhoneFile(kCarriedPhoneFiles[row]);
        progress(static_cast<int>(row) + 1);
    }
    const char digit = request.schemeDigit;
    PrepareBuildStep(5, digit);
    progress(23);
    writeCarriedTool(kMakesisResource, workFile(inBuildFolder(kMakesisProgram)));
    progress(25);
    writeInstallNotice(request.greeting);
    progress(35);
    writeDescription(describeTheme(request.themeName, request.fileName, drawFontNumber(), kThemeContactAddress),
                     progress);
    PrepareBuildStep(0, digit);
    PrepareBuildStep(1, digit);
    progress(60);
    PrepareBuildStep(2, digit);
    progress(70);
    PrepareBuildStep(3, digit);
    PrepareBuildStep(4, digit);
    progress(85);
    const bool built = runMakesis(request.fileName);
    const bool copied = built && !platform::copyFile(buildFolder() / (request.fileName + ".SIS"),
                                                     platform::programFolder() / (request.fileName + ".sis"), false);
    progress(100);
    return copied;
}

}  // namespace glimra
