#pragma once
// What the build writes into the build folder "SIS" before the theme's own files: the carried phone-side
// files (resources of type "PKG"), in their order, and the three files a user may put there instead.

#include <array>
#include <string>
#include <string_view>

namespace glimra {

class WorkFolder;

// A file of the build folder by its name relative to the work folder: "Hello.txt" gives "SIS\Hello.txt".
std::string inBuildFolder(std::string_view name);

// Targets relative to the work folder. These three are written only when no such file exists, so that
// a file put there by a loader, the default-font copy or a theme load is the one the theme carries.
inline constexpr std::string_view kThemeFontFile = "SIS\\kde.gdr";
inline constexpr std::string_view kAppCtrlIconFile = "SIS\\xxAppCtrl.aif";
inline constexpr std::string_view kMenuIconFile = "SIS\\xxMenu.aif";

struct CarriedPhoneFile {
    std::string_view resource;  // name of the "PKG" resource
    std::string_view target;
    bool onlyIfMissing = false;
};

// In the order the build writes them; the progress bar stands at the row's number (from 1) after each.
inline constexpr std::array<CarriedPhoneFile, 22> kCarriedPhoneFiles{{
    {"DEL_F", "SIS\\del_fonts.EXE"},
    {"ABOUT", "About.bmp"},
    {"DEL_L", "SIS\\del_logo.exe"},
    {"FONT", kThemeFontFile, true},
    {"RES", "SIS\\restorez.EXE"},
    {"RES_AV", "SIS\\restorez_Avkon.exe"},
    {"APPAIF", kAppCtrlIconFile, true},
    {"APPAPP", "SIS\\xxAppCtrl.APP"},
    {"APPR1", "SIS\\xxappctrl.r01"},
    {"APPR3", "SIS\\xxappctrl.r03"},
    {"APPR16", "SIS\\xxappctrl.r16"},
    {"APPCR1", "SIS\\xxAppctrl_caption.r01"},
    {"APPCR3", "SIS\\xxappctrl_caption.r03"},
    {"APPCR16", "SIS\\xxappctrl_caption.r16"},
    {"MENAIF", kMenuIconFile, true},
    {"MENAPP", "SIS\\xxMenu.APP"},
    {"MENR1", "SIS\\xxmenu.r01"},
    {"MENR3", "SIS\\xxmenu.r03"},
    {"MENR16", "SIS\\xxmenu.r16"},
    {"MENCR1", "SIS\\xxMenu_caption.r01"},
    {"MENCR3", "SIS\\xxmenu_caption.r03"},
    {"MENCR16", "SIS\\xxmenu_caption.r16"},
}};

// The resource written byte for byte over its target, or nothing when the target is to be kept;
// a resource or file that cannot be had is passed over.
void writeCarriedPhoneFile(const WorkFolder& work, const CarriedPhoneFile& file);

// A user's file copied over the target (a work-folder name); a failed copy is passed over.
void copyIntoWorkFolder(const WorkFolder& work, std::string_view sourcePath, std::string_view target);

}  // namespace glimra
