#include "glimra/window/open_dialog.h"

#include "platform/core/files.h"
#include "platform/qt/interaction.h"

#include <filesystem>
#include <system_error>

namespace glimra {

bool OpenDialogComponent::Execute() {
    const QString chosen = platform::ui::interaction().openFileName(Owner, {QString(), Filter, QString()});
    const std::filesystem::path path(chosen.toStdString());
    // The dialog takes only a file that exists; a name typed for a missing one counts as no choice.
    if (chosen.isEmpty() || !platform::fileExists(path)) {
        return false;
    }
    FileName = chosen;
    std::error_code ignored;
    std::filesystem::current_path(path.parent_path(), ignored);
    return true;
}

}  // namespace glimra
