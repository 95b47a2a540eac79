#pragma once
// The window's one open-file dialog, shared by every handler that asks for a file: each handler sets
// its filter (the Windows form, "Name|pattern"), which stays until another sets its own. A confirmed
// choice leaves the chosen file's folder as the program's current folder.

#include <QString>

class QWidget;

namespace glimra {

class OpenDialogComponent {
public:
    QWidget* Owner = nullptr;
    QString Filter;
    QString FileName;  // the full path of the last confirmed choice

    bool Execute();  // false when the user cancels
};

}  // namespace glimra
