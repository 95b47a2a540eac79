// Theme parts: the load and save buttons of the single multi-bitmap files.

#include "glimra/core/status_strip.h"
#include "glimra/core/theme_parts.h"
#include "glimra/window/form1.h"
#include "platform/core/paths.h"

namespace glimra {
namespace {

void showMissing(const TForm1& form, const ThemePart& part) {
    form.showMessage(QString::fromStdString(missingPartMessage(part)), platform::ui::BoxIcon::Information);
}

// Loads a part of the "Картинки" tab; a missing part gets the information box. True when loaded.
bool loadFromProgramFolder(const TForm1& form, const ThemePart& part) {
    if (loadPicturesPart(form.Work, part, platform::programFolder())) return true;
    showMissing(form, part);
    return false;
}

// The loads of parts the preview shows re-arm it and the pictures painter, even after the box.
void loadShownPart(TForm1& form, const ThemePart& part) {
    loadFromProgramFolder(form, part);
    form.PreviewTimer->enable();
    form.PicturesTimer->enable();
}

// The saves of the "Картинки" tab re-arm its painter.
void savePicturesPart(TForm1& form, const ThemePart& part) {
    saveThemePart(form.Work, part, platform::programFolder());
    form.PicturesTimer->enable();
}

}  // namespace

void TForm1::LoadEidPicClick(QObject*) {
    // The part brings new desktop tops for every scheme, so every strip follows its own.
    if (loadFromProgramFolder(*this, kEidPicPart)) {
        for (char digit : {'1', '2', '3', '4'}) writeStatusStrip(Work.path(), digit, Work.StatusStrip);
    }
    StripEdited = 0;
    PicturesTimer->enable();
}

void TForm1::LoadAvkonClick(QObject*) { loadShownPart(*this, kAvkonPart); }

void TForm1::LoadAvkonExClick(QObject*) {
    loadShownPart(*this, kAvkonExPart);
    PreviewBox->erase();  // invalidated with erasing: blank until the preview painter draws it again
}

void TForm1::LoadBackgroundClick(QObject*) { loadShownPart(*this, kBackgroundPart); }

void TForm1::SaveEidPicClick(QObject*) { savePicturesPart(*this, kEidPicPart); }

void TForm1::SaveAvkonClick(QObject*) { savePicturesPart(*this, kAvkonPart); }

void TForm1::SaveAvkonExClick(QObject*) { savePicturesPart(*this, kAvkonExPart); }

void TForm1::SaveBackgroundClick(QObject*) { savePicturesPart(*this, kBackgroundPart); }

void TForm1::LoadMenuFoldersClick(QObject*) {
    if (!loadMenuFolders(Work, platform::programFolder())) {
        showMissing(*this, kMenuFoldersPart);
        return;
    }
    IconsTimer->enable();
}

void TForm1::SaveMenuFoldersClick(QObject*) { saveThemePart(Work, kMenuFoldersPart, platform::programFolder()); }

}  // namespace glimra
