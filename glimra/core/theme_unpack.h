#pragma once
// Unpacking the theme's multi-bitmap files in the work folder into single bitmaps with bmconv.

#include "glimra/core/work_folder.h"

namespace glimra {

// With menuOnly only menu_folders.mbm is unpacked. Without fromUser the carried default files are
// written first; with it the caller has put the theme's files there, EidPic.mbm and
// backgroundimage.mbm are unpacked too, Back.bmp is left loaded in the work folder's WorkBmp, and the
// result tells whether that background is narrow (175 pixels or less, or missing). Without fromUser it
// is false. Throws RuntimeStop when the work folder cannot be entered or "com.txt" cannot be written.
bool UnpackThemeBitmaps(WorkFolder& work, bool menuOnly, bool fromUser);

}  // namespace glimra
