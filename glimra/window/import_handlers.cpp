// Picture import: the "Загрузить картинку" button.

#include "glimra/window/form1.h"

namespace glimra {

void TForm1::LoadPictureClick(QObject*) {}

}  // namespace glimra
