// Phone-screen preview: the window's paint handler, the preview painter and the animation tick.

#include "glimra/window/form1.h"

namespace glimra {

void TForm1::FormPaint(QObject*, QPainter&) {}

void TForm1::PaintPreview() {}

void TForm1::AnimateStatusBarTick() {}

}  // namespace glimra
