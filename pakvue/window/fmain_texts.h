#pragma once
// The main window's own texts, sizes and names, in one place.

#include "platform/qt/handler_boundary.h"

namespace pakvue {

namespace fmain_texts {

inline constexpr char kApplicationName[] = "Pakvue";
inline constexpr char kCaption[] = "Pakvue by Varnek v1.00";
inline constexpr char kFontFace[] = "MS Sans Serif";
inline constexpr char kGridFontFace[] = "Arial";
inline constexpr int kFontPixels = 11;  // 8 points on the class library's 96 dots per inch
inline constexpr int kWidth = 830;
inline constexpr int kHeight = 485;

// Window placement: the executable's name with ".INI", in the Windows folder; the section is the
// window's class name.
inline constexpr char kPlacementFile[] = "pakvue.INI";
inline constexpr char kPlacementSection[] = "TFormMain";
// Without any home folder the placement has no place: it is neither read nor written.
inline constexpr char kNoHomeFolder[] = "No home folder: the window placement is not kept (set HOME or WINDIR)";

inline constexpr char kHintOpenFile[] = "Open file";
inline constexpr char kHintExecItem[] = "Exec item";
inline constexpr char kHintOpenTempFolder[] = "Open temp folder";
inline constexpr char kHintExtractToFolder[] = "Extract to folder";
inline constexpr char kHintCompile[] = "Compile sis project";
inline constexpr char kHintAdd[] = "Add";
inline constexpr char kHintEdit[] = "Edit";
inline constexpr char kHintDelete[] = "Delete";
inline constexpr char kHintMoveUp[] = "Move up";
inline constexpr char kHintMoveDown[] = "Move down";

inline constexpr char kLabelName[] = "Name";
inline constexpr char kLabelUid[] = "UID";
inline constexpr char kLabelMajor[] = "Ver major";
inline constexpr char kLabelMinor[] = " minor";
inline constexpr char kLabelDevId[] = "DevID";
inline constexpr char kLabelProdId[] = "Prod ID";

inline constexpr char kDesignName[] = "Pakvue";
inline constexpr char kDesignHex[] = "00000000";
inline constexpr char kDesignVersion[] = "0";

inline constexpr char kPackageFilter[] = "sis files|*.sis|All files|*.*";
inline constexpr char kPackageExtension[] = ".sis";  // dropped files, compared in lower case
inline constexpr char kErrorPrefix[] = "Error";       // status texts drawn red

inline constexpr const char* kLineTypes[] = {
    "Simple file line", "Multiple language files line", "Options line", "If line",
    "ElseIf line",      "Else line",                    "EndIf line",
};

inline constexpr const char* kFileTypes[] = {
    "Standard file (the default)",
    "Text file to display during installation",
    "SIS component file",
    "File to be run during installation and/or removal",
    "File does not yet exist, but will be created when the application is run",
    "Open file",
};

inline constexpr const char* kTextFileOptions[] = {
    "Continue (continue installation)",
    "Yes (continue installation), No (skip next file)",
    "Yes (continue installation), No (abort installation)",
    "Yes (continue installation), No (abort and undo installation)",
};
inline constexpr const char* kRunFileOptions[] = {
    "Run during installation only",
    "Run during removal only",
    "Run during both installation and removal",
    "Close when installation complete",
    "Wait until closed before continuing",
};
inline constexpr const char* kOpenFileOptions[] = {
    "Close when installation complete",
    "Wait until closed before continuing",
};
inline constexpr const char* kNoOptions[] = {"-"};

using platform::ui::kOutOfMemoryText;

// Shown instead of a copy that another open (another window) has replaced in the temporary folder.
inline constexpr char kCopiesReplaced[] =
    "The temporary copies of this package were replaced by another open, perhaps in another window. "
    "Open the package again.";

// The reason shown for a list text whose bare name cannot be a file name here.
inline constexpr const char* kInvalidFileName = "The file name is not valid here.";

}  // namespace fmain_texts

}  // namespace pakvue
