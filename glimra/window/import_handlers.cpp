// Picture import: the "Загрузить картинку" button.

#include "glimra/core/picture_import.h"
#include "glimra/window/form1.h"
#include "glimra/window/open_dialog.h"

#include <QCheckBox>

namespace glimra {
namespace {

const QString kPictureFilter = QStringLiteral("Pictures (*.bmp,*.jpg,*.jpeg)|*.bmp;*.jpg;*.jpeg");
// The letter between the numbers is the Cyrillic "х".
const QString kPictureTooSmallText = QStringLiteral("Картинка должна быть больше, либо равна 176х200 !");

}  // namespace

void TForm1::LoadPictureClick(QObject*) {
    OpenDialog->Filter = kPictureFilter;
    if (OpenDialog->Execute()) {
        const PictureImportOptions options{TopStripsCheck->isChecked(), BottomStripsCheck->isChecked(),
                                           SeparatePicturesCheck->isChecked(), SchemeDigit};
        const std::filesystem::path file(OpenDialog->FileName.toStdString());
        if (importPicture(file, Work.path(), options, Work.StatusStrip) == PictureImportResult::TooSmall) {
            showMessage(kPictureTooSmallText, platform::ui::BoxIcon::Warning);
            return;
        }
    }
    // A cancelled dialog re-arms the painters too.
    PreviewTimer->enable();
    PicturesTimer->enable();
}

}  // namespace glimra
