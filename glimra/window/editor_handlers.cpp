// Colour schemes and outside editors: the picture boxes' mouse-down handlers, the popup items, the
// scheme radios and the two image buttons.

#include "glimra/window/form1.h"

namespace glimra {

void TForm1::PreviewMouseDown(QObject*, const MouseDown&) {}

void TForm1::StatusStripMouseDown(QObject*, const MouseDown&) {}

void TForm1::SplashTopMouseDown(QObject*, const MouseDown&) {}

void TForm1::SignalStripMouseDown(QObject*, const MouseDown&) {}

void TForm1::BatteryMouseDown(QObject*, const MouseDown&) {}

void TForm1::NoSignalMaskMouseDown(QObject*, const MouseDown&) {}

void TForm1::SmallFolderIconsMouseDown(QObject*, const MouseDown&) {}

void TForm1::LargeFolderIconsMouseDown(QObject*, const MouseDown&) {}

void TForm1::StdIcon138MouseDown(QObject*, const MouseDown&) {}

void TForm1::StdIcon136MouseDown(QObject*, const MouseDown&) {}

void TForm1::StdIcon202MouseDown(QObject*, const MouseDown&) {}

void TForm1::EditWithEditor1Click(QObject*) {}

void TForm1::EditWithEditor2Click(QObject*) {}

void TForm1::EditWithEditor3Click(QObject*) {}

void TForm1::SchemeBlueSkyClick(QObject*) {}

void TForm1::SchemeBeachClick(QObject*) {}

void TForm1::SchemeCityClick(QObject*) {}

void TForm1::SchemeMagentaClick(QObject*) {}

void TForm1::ApplyStatusStripClick(QObject*) {}

void TForm1::MakeNoSignalMaskClick(QObject*) {}

}  // namespace glimra
