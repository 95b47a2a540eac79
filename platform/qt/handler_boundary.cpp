/*
 * Turns a caught RuntimeStop or exception into the message box that the boundary shows for it.
 */
#include "platform/qt/handler_boundary.h"

#include "platform/qt/interaction.h"

#include <QString>

#include <new>

namespace platform::ui {

void showRuntimeStop(QWidget* owner, const RuntimeStop& stop) {
    // The box is titled "Error" and not the program's name, unlike errorBox.
    interaction().messageBox(owner, QString::fromUtf8(stop.what()), QStringLiteral("Error"), BoxIcon::Error,
                             QMessageBox::Ok);
}

void showException(QWidget* owner, const std::exception& failure) {
    // A failed allocation gets the fixed text instead of its what() string.
    const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
    errorBox(owner, outOfMemory ? QString::fromLatin1(kOutOfMemoryText) : QString::fromLocal8Bit(failure.what()));
}

}  // namespace platform::ui
