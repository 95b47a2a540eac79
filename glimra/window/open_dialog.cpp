#include "glimra/window/open_dialog.h"

#include "platform/core/files.h"
#include "platform/qt/interaction.h"

#include <filesystem>

namespace glimra {

bool OpenDialogComponent::Execute() {
    const QString chosen = platform::ui::interaction().openFileName(Owner, {QString(), Filter, QString(), Folder});
    const std::filesystem::path path(chosen.toStdString());
    // The dialog takes only a file that exists; a name typed for a missing one counts as no choice.
    if (chosen.isEmpty() || !platform::fileExists(path)) {
        return false;
    }
    FileName = chosen;
    Folder = QString::fromStdString(path.parent_path().string());
    return true;
}

}  // namespace glimra
