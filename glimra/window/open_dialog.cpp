#include "glimra/window/open_dialog.h"

#include "platform/qt/interaction.h"

#include <filesystem>
#include <system_error>

namespace glimra {

bool OpenDialogComponent::Execute() {
    const QString chosen = platform::ui::interaction().openFileName(Owner, {QString(), Filter, QString()});
    if (chosen.isEmpty()) {
        return false;
    }
    FileName = chosen;
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::path(chosen.toStdString()).parent_path(), ignored);
    return true;
}

}  // namespace glimra
