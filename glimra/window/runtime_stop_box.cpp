/*
 * Shows a run-time stop in an error box over its owner, with the stop's text as the message, the
 * fixed run-time title and one OK button.
 */
#include "glimra/window/runtime_stop_box.h"

#include "platform/qt/interaction.h"

#include <QString>

namespace glimra {

void showRuntimeStop(QWidget* owner, const RuntimeStop& stop) {
    platform::ui::interaction().messageBox(owner, QString::fromUtf8(stop.what()),
                                           QString::fromUtf8(kRuntimeStopTitle.data(), kRuntimeStopTitle.size()),
                                           platform::ui::BoxIcon::Error, QMessageBox::Ok);
}

}  // namespace glimra
