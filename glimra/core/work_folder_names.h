#pragma once
// The names of the work folder, its files and the carried resources, as the theme builder writes them.

#include "glimra/core/theme_layout.h"

#include <string_view>

namespace glimra {

// Below the Windows folder.
inline constexpr std::string_view kWorkFolderText = "Temp\\WorkDir\\";

inline constexpr std::string_view kBuildFolder = "SIS";

inline constexpr std::string_view kCommandFileName = "com.txt";
inline constexpr std::string_view kBmconvProgram = "bmconv.exe";
inline constexpr std::string_view kMakesisProgram = "makesis.exe";

inline constexpr std::string_view kSplashTopBmp = "SplashTop.bmp";
inline constexpr std::string_view kBackBmp = "Back.bmp";
inline constexpr std::string_view kAboutBmp = "About.bmp";

// A background this narrow or narrower was made for the bottom side strips.
inline constexpr int kNarrowBackgroundWidth = 175;

// Carried resources, by type and name.
inline constexpr std::string_view kToolResourceType = "EXTPROGS";
inline constexpr std::string_view kBmconvResource = "BMC";
inline constexpr std::string_view kMakesisResource = "SIS";
inline constexpr std::string_view kAssetResourceType = "PKG";
inline constexpr std::string_view kAboutResource = "ABOUT";
inline constexpr std::string_view kAvkonCommandsResource = "AVCOM";
inline constexpr std::string_view kDesktopTopResource = "NIMG";
inline constexpr std::string_view kAvkonResource = "AVKON";
inline constexpr std::string_view kAvkonExResource = "AVKONEX";
inline constexpr std::string_view kSplashTopResource = "SPLT";
inline constexpr std::string_view kMenuFoldersResource = "MENUF";

}  // namespace glimra
