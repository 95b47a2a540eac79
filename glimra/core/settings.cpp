/*
 * Keeps Glimra's options in Settings.ini beside the program, using the platform's per-key ini
 * calls. loadSettings first seeds a missing or empty file with first-run values, then reads each
 * key with its default, taking the captions through readPopupCaptions. saveSettings writes every
 * field back. The General section holds the editors, the captions and the default editor; Other
 * holds the options and the font.
 */
#include "glimra/core/settings.h"

#include "platform/core/files.h"
#include "platform/core/ini.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"

namespace glimra {
namespace {

constexpr const char* kFileName = "Settings.ini";
constexpr const char* kGeneral = "General";
constexpr const char* kOther = "Other";
constexpr const char* kEditorKeys[3] = {"Editor1", "Editor2", "Editor3"};
constexpr const char* kLabelKeys[3] = {"Label1", "Label2", "Label3"};
constexpr const char* kDefaultEditorKey = "DefaultEditor";
constexpr const char* kTopKey = "Top";
constexpr const char* kBottomKey = "Bottom";
constexpr const char* kSeparatePicturesKey = "NCEiD";
constexpr const char* kDefaultFontKey = "DefFont";

// The first-run editor is the system's paint program, which the platform stands in for on any desktop.
const std::array<std::string, 3> kFirstRunEditors = {std::string(platform::kSystemPaintProgram), "", ""};
constexpr int kFirstRunDefaultEditor = 1;
const std::array<std::string, 3> kFirstRunLabels = {"Paint", "Редактор №2", "Редактор №3"};
constexpr bool kFirstRunTop = false;
constexpr bool kFirstRunBottom = true;

// This matches Settings' own default and the first-run value, so Bottom reads as true whenever the
// key is missing.
constexpr bool kReadDefaultBottom = true;

// Only the General keys and Other's Top and Bottom are written here, so NCEiD and DefFont fall to
// their read defaults. In a new file the keys land in this write order, with the default editor
// before the labels.
void writeFirstRunValues(const std::filesystem::path& file) {
    for (int i = 0; i < 3; ++i) {
        platform::iniWriteString(file, kGeneral, kEditorKeys[i], kFirstRunEditors[i]);
    }
    platform::iniWriteInt(file, kGeneral, kDefaultEditorKey, kFirstRunDefaultEditor);
    for (int i = 0; i < 3; ++i) {
        platform::iniWriteString(file, kGeneral, kLabelKeys[i], kFirstRunLabels[i]);
    }
    platform::iniWriteBool(file, kOther, kTopKey, kFirstRunTop);
    platform::iniWriteBool(file, kOther, kBottomKey, kFirstRunBottom);
}

}  // namespace

std::filesystem::path settingsFile() { return platform::programFolder() / kFileName; }

Settings loadSettings(const std::filesystem::path& file) {
    // A missing file gives no size and so counts as 0, like an empty one, and both get the
    // first-run values. A file with any bytes, even one lacking these keys, is left as it is.
    if (platform::fileSize(file).value_or(0) == 0) {
        writeFirstRunValues(file);
    }
    Settings settings;
    for (int i = 0; i < 3; ++i) {
        settings.editors[i] = platform::iniReadString(file, kGeneral, kEditorKeys[i], "");
    }
    settings.labels = readPopupCaptions(file);
    // A read of 0 means the key is missing; the first run writes 1.
    settings.defaultEditor = platform::iniReadInt(file, kGeneral, kDefaultEditorKey, 0);
    settings.topStrips = platform::iniReadBool(file, kOther, kTopKey, false);
    settings.bottomStrips = platform::iniReadBool(file, kOther, kBottomKey, kReadDefaultBottom);
    settings.separatePictures = platform::iniReadBool(file, kOther, kSeparatePicturesKey, false);
    settings.defaultFont = platform::iniReadString(file, kOther, kDefaultFontKey, "");
    return settings;
}

// This writes the labels before DefaultEditor, unlike the first run, so a file that lacks both
// keys ends up with a different key order from a first-run file.
void saveSettings(const std::filesystem::path& file, const Settings& settings) {
    for (int i = 0; i < 3; ++i) {
        platform::iniWriteString(file, kGeneral, kEditorKeys[i], settings.editors[i]);
    }
    for (int i = 0; i < 3; ++i) {
        platform::iniWriteString(file, kGeneral, kLabelKeys[i], settings.labels[i]);
    }
    platform::iniWriteInt(file, kGeneral, kDefaultEditorKey, settings.defaultEditor);
    platform::iniWriteBool(file, kOther, kTopKey, settings.topStrips);
    platform::iniWriteBool(file, kOther, kBottomKey, settings.bottomStrips);
    platform::iniWriteBool(file, kOther, kSeparatePicturesKey, settings.separatePictures);
    platform::iniWriteString(file, kOther, kDefaultFontKey, settings.defaultFont);
}

std::array<std::string, 3> readPopupCaptions(const std::filesystem::path& file) {
    std::array<std::string, 3> captions;
    for (int i = 0; i < 3; ++i) {
        captions[i] = platform::iniReadString(file, kGeneral, kLabelKeys[i], "");
    }
    return captions;
}

}  // namespace glimra
