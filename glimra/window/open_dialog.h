#pragma once
// The window's one open-file dialog, shared by every handler that asks for a file: each handler sets
// its filter (the Windows form, "Name|pattern"), which stays until another sets its own. The dialog
// starts in the folder of the last confirmed choice; the program's current folder stays as it is.

#include <QString>

class QWidget;

namespace glimra {

class OpenDialogComponent {
public:
    QWidget* Owner = nullptr;
    QString Filter;
    QString FileName;  // the full path of the last confirmed choice
    QString Folder;    // its folder, where the dialog starts; empty before the first choice

    bool Execute();  // false when the user cancels
};

}  // namespace glimra
