// The window's create and close handlers.

#include "glimra/window/form1.h"

namespace glimra {

void TForm1::FormCreate() { LoadSettings(); }

void TForm1::FormClose(QObject* sender, bool&) { SaveSettingsClick(sender); }

}  // namespace glimra
