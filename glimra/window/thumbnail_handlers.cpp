// Thumbnails of the "Картинки" and "Иконки" pages: their painters and page-show handlers.

#include "glimra/window/form1.h"

namespace glimra {

void TForm1::PaintPicturesPage() {}

void TForm1::PaintIconsPage() {}

void TForm1::PicturesPageShow(QObject*) {}

void TForm1::IconsPageShow(QObject*) {}

}  // namespace glimra
