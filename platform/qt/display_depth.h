#pragma once
// What the display's colour depth allows the windows. The class library paints nothing on a display of
// fewer than 16 bits a pixel (its windows stay black there), so the programs refuse such a display. On
// 16 bits it draws unsmoothed glyphs wrongly into the window's own surface (each glyph's rows stepped by
// half a line: cut glyphs and ghost copies), while it draws them right into a 32-bit picture; so on a
// display of fewer than 24 bits each window's content is drawn through such a picture, and the text
// looks as on 24 bits.

namespace platform::ui {

// True when the primary screen cannot be painted on; it is then said on standard error, and the
// program is to end.
bool refusedUnpaintableDisplay();

// From the first call on, while the display has fewer than 24 bits a pixel, every window of the
// application draws its content through a 32-bit picture of it; on a deeper display it does nothing.
void drawUnsmoothedTextAsTheDisplayCan();

}  // namespace platform::ui
