/*
 * Starts the editor command detached; on failure falls back to the desktop opener only for the
 * system paint program.
 */
#include "platform/qt/editor_launch.h"

#include "platform/core/process.h"
#include "platform/qt/interaction.h"

#include <QFile>

namespace platform::ui {

void launchEditor(std::string_view commandLine, const std::filesystem::path& picture) {
    if (launchDetached(commandLine, picture.string())) return;
    // Other commands that fail are dropped silently.
    if (namesSystemPaintProgram(commandLine)) interaction().openWithDesktop(QFile::decodeName(picture.c_str()));
}

}  // namespace platform::ui
