#pragma once
// Which picture file a click on a box of the window picks, by the position in the box. The bands
// follow the painters' layout: the preview's status strip in rows 0..11, the rest of the desktop top
// down to the separator row 68, the background below; the strips' icons side by side from x = 0.

#include <string>

namespace glimra {

// The preview (176 x 220): "Temp<n>.bmp", "Top<n>.bmp" or "Back.bmp" by the row.
std::string previewPictureAt(int y, char schemeDigit);
// The signal strip: "Signal\000.bmp" to "Signal\005.bmp", 32 pixels each; the last from x = 160 on.
std::string signalIconAt(int x);
// The six menu folders' small icons, 42 pixels each: "Menu\000.bmp", "Menu\004.bmp", ... "Menu\020.bmp".
std::string smallFolderIconAt(int x);
// Their large icons, 44 pixels each: "Menu\002.bmp", "Menu\006.bmp", ... "Menu\022.bmp".
std::string largeFolderIconAt(int x);

}  // namespace glimra
