// Loading a theme package through the package inspector: "Загр. тему" and the "SIS" page's background erase.

#include "glimra/core/theme_load.h"
#include "glimra/core/theme_unpack.h"
#include "glimra/window/form1.h"
#include "glimra/window/open_dialog.h"
#include "platform/core/paths.h"

#include <QCheckBox>
#include <QPushButton>

namespace glimra {
namespace {

const QString kPakvueMissing = QStringLiteral("Поместите файл Pakvue.exe в директорию с программой");
const QString kPackageFilter = QStringLiteral("SIS File (*.sis)|*.sis");

}  // namespace

// Asks for a package only after the inspector is found in the program folder. It then extracts
// there, moves the theme files into the work folder, sets the bottom-strips box from the bitmap
// unpack and removes the temporary folder.
void TForm1::LoadThemeClick(QObject*) {
    const auto programFolder = platform::programFolder();
    const auto pakvue = findPakvue(programFolder);
    if (!pakvue) {
        showMessage(kPakvueMissing, platform::ui::BoxIcon::Warning);
        return;
    }
    OpenDialog->Filter = kPackageFilter;
    if (!OpenDialog->Execute()) return;
    extractWithPakvue(*pakvue, programFolder, OpenDialog->FileName.toStdString());
    takeThemeFiles(programFolder, Work.path());
    BottomStripsCheck->setChecked(UnpackThemeBitmaps(Work, false, true));
    removeTemporaryFolder(programFolder);
}

// Each background erase checks for the inspector again, so the button follows the file as it
// appears or goes away.
void TForm1::SisPageEraseBackground(QObject*, QPainter&) {
    LoadThemeButton->setEnabled(findPakvue(platform::programFolder()).has_value());
}

}  // namespace glimra
