#pragma once
// Every modal or outside-world step of the windows goes through here: message boxes, the class
// library's error box, the open, save and folder dialogs, and the desktop's opener. The programs use the
// real Qt dialogs; tests install a ScriptedInteraction (tests/support) that answers and records.

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform::ui {

enum class BoxIcon { None, Information, Warning, Error };

struct OpenFileRequest {
    QString title;            // empty: the dialog's default
    QString filter;           // the Windows form: "sis files|*.sis|All files|*.*"; empty: all files
    QString defaultSuffix;    // without the dot
    QString folder{};         // where it starts; empty: where the dialog starts by itself
};

class Interaction {
public:
    virtual ~Interaction() = default;

    virtual QMessageBox::StandardButton messageBox(QWidget* owner, const QString& text, const QString& title,
                                                   BoxIcon icon, QMessageBox::StandardButtons buttons) = 0;
    // Empty when the user cancels.
    virtual QString openFileName(QWidget* owner, const OpenFileRequest& request) = 0;
    virtual QString saveFileName(QWidget* owner, const OpenFileRequest& request) = 0;
    virtual QString existingFolder(QWidget* owner, const QString& title) = 0;
    // The desktop's own opener on a local file or folder; not waited for, outcome ignored.
    virtual void openWithDesktop(const QString& localPath) = 0;
};

// The one in use; the real Qt one unless a test has set another.
Interaction& interaction();
void setInteraction(Interaction* replacement);  // nullptr restores the real one

// The class library's error box: the program's title, an error icon, OK.
void errorBox(QWidget* owner, const QString& text);
// A warning that must reach the user also where no one watches the screen (a service, a cron job): the
// same text as a line on standard error, then the box with a warning icon and OK.
void warningSeenEverywhere(QWidget* owner, const QString& text, const QString& title);
// The error box's text for a file that cannot be opened or created: names the file and gives the
// system's reason.
QString cannotOpenFileText(const QString& path, const QString& reason);
QString cannotCreateFileText(const QString& path, const QString& reason);

// "sis files|*.sis|All files|*.*" as a Qt name filter list; a name that shows its patterns already,
// "SIS File (*.sis)|*.sis", shows them once.
QString qtFilter(const QString& windowsFilter);

}  // namespace platform::ui
