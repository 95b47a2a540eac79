// A press on the file list: the left button drags the selected file's temporary copy out to the shell.

#include "pakvue/core/file_drop.h"
#include "pakvue/core/safe_file_name.h"
#include "pakvue/core/temporary_copies.h"
#include "pakvue/window/fmain_texts.h"
#include "pakvue/window/fmain.h"
#include "platform/qt/drag_drop.h"
#include "platform/qt/interaction.h"

#include <QCoreApplication>

#include <cstdint>
#include <string>

namespace pakvue {

namespace {

constexpr char kSomethingBad[] = "Something bad happened";

// A box captioned with the application's name, with no icon and one OK button.
void plainBox(QWidget* owner, const char* text) {
    platform::ui::interaction().messageBox(owner, text, QCoreApplication::applicationName(),
                                           platform::ui::BoxIcon::None, QMessageBox::Ok);
}

}  // namespace

void TFormMain::ListBox1MouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    if (ListBox1->count() == 0 || ListBox1->itemIndex() < 0) return;
    if (Button == Qt::LeftButton) {
        using namespace platform::ole;
        auto dropSource = InterfacePtr<pakvue::TFileDropSource>::adopt(new pakvue::TFileDropSource);
        auto dataObject = InterfacePtr<pakvue::THDropDataObject>::adopt(new pakvue::THDropDataObject({0, 0}, true));
        const std::string copyName = FileList.item(static_cast<std::size_t>(ListBox1->itemIndex())).copyName;
        // Nothing leaves the temporary folder, and nothing another open put there.
        if (!pakvue::isSafeFileName(copyName) || !copiesStillOurs()) return;
        dataObject->Add((pakvue::temporaryFolder() / copyName).string());
        std::uint32_t effect = DROPEFFECT_NONE;
        // DoDragDrop returns only when the user drops or cancels; only a copy is offered, and
        // `effect` is not read afterwards.
        const HRESULT result = DoDragDrop(dataObject.get(), dropSource.get(), DROPEFFECT_COPY, &effect);
        // A drop and a cancel are both normal ends; out of memory has its own text, and any other
        // result gets the general box.
        if (result == E_OUTOFMEMORY)
            plainBox(this, fmain_texts::kOutOfMemoryText);
        else if (result != DRAGDROP_S_DROP && result != DRAGDROP_S_CANCEL)
            plainBox(this, kSomethingBad);
    }
    // After any press, with any button and whether or not a drag happened, the item is shown as if
    // clicked.
    ListBox1Click(ListBox1);
}

}  // namespace pakvue
