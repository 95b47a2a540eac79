#pragma once
// The steps of CreateForm1 that fill the tab control's pages, in the order they are built, and the
// wiring of the controls' events.

namespace glimra {

class TForm1;

void buildPicturesPage(TForm1& form);
void buildIconsPage(TForm1& form);
void buildSisPage(TForm1& form);
void buildSettingsPage(TForm1& form);
void buildHelpPage(TForm1& form);

void wireEvents(TForm1& form);

}  // namespace glimra
