// The window's create and close handlers.

#include "glimra/core/default_unpack.h"
#include "glimra/core/work_folder_removal.h"
#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/runtime_stop_box.h"

#include <QFont>

namespace glimra {

void TForm1::FormCreate() {
    StripEdited = 0;
    SchemeDigit = '1';
    AnimFrame = 0;
    awaitDefaultUnpack();  // begun at start-up; the work folder is its until it ends
    Work = setUpWorkFolder();
    QFont previewFont(QStringLiteral("Times New Roman"));
    previewFont.setBold(true);
    PreviewBox->canvas().font = previewFont;
    LoadSettings();
    runStoppable(Window, [this] { finishDefaultUnpack(Work); });
}

void TForm1::FormClose(QObject* sender, bool&) {
    removeWorkFolder(Work, WorkClaim);
    SaveSettingsClick(sender);
    Work.freeBitmaps();
}

}  // namespace glimra
