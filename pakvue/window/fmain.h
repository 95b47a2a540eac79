#pragma once
// FormMain: Pakvue's main window. It holds every control under its own name and wires each control's
// events to the handlers below; the handlers live in the fmain_*.cpp files by what they do. The package
// data lives in FileList (ListBox1 is its view: item k shows FileList's item k) and ViewBytes (the copy
// the hex view shows, read as its rows are drawn).
//
// Setting a control's selection from code raises no event, as in the class library: ListBox1's
// setItemIndex and the combo boxes' setCurrentIndex run no handler; only the user's choice does.

#include "pakvue/core/file_bytes.h"
#include "pakvue/core/hex_grid_model.h"
#include "pakvue/core/open_package.h"
#include "pakvue/core/package_list.h"
#include "pakvue/window/hex_grid_view.h"
#include "pakvue/window/list_box.h"
#include "pakvue/window/status_bar.h"
#include "platform/core/files.h"
#include "platform/qt/interaction.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QSplitter;
class QToolBar;
class QToolButton;

namespace pakvue {

class TFormMain : public QWidget {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // The program's arguments as the start was given them, the program's own name first.
    void setCommandLine(std::vector<std::string> arguments) { commandLine_ = std::move(arguments); }

    // An open of `path` begun before the window was built (the package on the command line), so the
    // copies are written while the window is made. The next OpenSIS waits for it and, for that path,
    // shows it instead of opening again.
    void setEarlyOpen(std::string path, std::future<pakvue::OpenedPackage> opened);

    // Left tool bar.
    QToolBar* ToolBar1;
    QToolButton* ToolButton1;  // "Open file"
    QToolButton* ToolButton2;  // "Exec item"
    QToolButton* ToolButton3;  // "Open temp folder"
    QToolButton* ToolButton4;  // "Extract to folder"
    QToolButton* ToolButton5;  // "Compile sis project"

    // Header fields.
    QWidget* Panel6;
    QLabel* Label1;  // "Name"
    QLabel* Label2;  // "UID"
    QLabel* Label3;  // "Ver major"
    QLabel* Label4;  // " minor"
    QLabel* Label5;  // "DevID"
    QLabel* Label6;  // "Prod ID"
    QLineEdit* Edit4;  // package name
    QLineEdit* Edit5;  // UID
    QLineEdit* Edit6;  // major version
    QLineEdit* Edit7;  // minor version
    QLineEdit* Edit8;  // requisite UID
    QLineEdit* Edit9;  // product name

    TListBox* ListBox1;

    // List tool bar.
    QToolBar* ToolBar3;
    QToolButton* ToolButton7;   // "Add"
    QToolButton* ToolButton8;   // "Edit"
    QToolButton* ToolButton9;   // "Delete"
    QToolButton* ToolButton10;  // "Move up"
    QToolButton* ToolButton11;  // "Move down"

    // File details.
    QWidget* Panel4;
    QComboBox* ComboBox1;  // record kind
    QComboBox* ComboBox2;  // file type
    QComboBox* ComboBox3;  // option of the file type
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;

    QSplitter* Splitter1;
    TRxDrawGrid* RxDrawGrid1;
    QPlainTextEdit* Memo1;
    TStatusBar* StatusBar1;

    // The dialogs, as requests to the platform's interaction.
    platform::ui::OpenFileRequest OpenDialog1;    // open a package
    platform::ui::OpenFileRequest OpenDialog2;    // add a file
    platform::ui::OpenFileRequest SaveDialogSIS;  // where a compiled package goes

    // Module-level state of the window's unit.
    pakvue::PackageList FileList;
    pakvue::FileBytes ViewBytes;

    // Window and start-up.
    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void FormActivate(QObject* Sender);
    void WMDropFiles(const QList<QUrl>& Files);
    void ToolButton1Click(QObject* Sender);
    void ListBox1KeyDown(QObject* Sender, QKeyEvent* Key);
    void RxDrawGrid1KeyDown(QObject* Sender, QKeyEvent* Key);
    void StatusBar1DrawPanel(TStatusBar* StatusBar, int Panel, QPainter& Canvas, const QRect& Rect);

    // Package reader. A path from a dialog or a drop is text; the command line's is opened by the
    // bytes it was given, `Path` being only how it is shown.
    void OpenSIS(const QString& Path);
    void openPackageFile(const std::string& path, const QString& Path);

    // File details and hex view.
    void ListBox1Click(QObject* Sender);
    void SetFileDetails(pakvue::FileType FileType);
    void ComboBox1Change(QObject* Sender);
    void ComboBox2Change(QObject* Sender);
    void ComboBox3Change(QObject* Sender);
    void RxDrawGrid1DrawCell(QObject* Sender, int ACol, int ARow, QPainter& Canvas, const QRect& Rect);

    // Extraction to a folder and shell actions.
    void ToolButton2Click(QObject* Sender);
    void ListBox1DblClick(QObject* Sender);
    void ToolButton3Click(QObject* Sender);
    void ToolButton4Click(QObject* Sender);

    // File list editing.
    void ToolButton7Click(QObject* Sender);
    void ToolButton8Click(QObject* Sender);
    void ToolButton9Click(QObject* Sender);
    void ToolButton10Click(QObject* Sender);
    void ToolButton11Click(QObject* Sender);

    // Package project compiler.
    void ToolButton5Click(QObject* Sender);

    // Dragging a file out.
    void ListBox1MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // ListBox1 shows FileList: the whole list after an open, one item's text after its edit.
    void showList();
    void showItemText(int index);
    // The item's temporary copy. Empty for a name that cannot be a file name here, so nothing outside
    // the folder is reached.
    std::optional<std::filesystem::path> temporaryCopyOf(int index) const;
    // False, after the box saying so, when another open (another window) has filled the temporary folder
    // since this window's open: nothing is then shown or handed out.
    bool copiesStillOurs();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void buildLayout();
    void wireEvents();
    // The handler under the windows' one handler boundary: one that throws ends with a box, and the
    // program goes on.
    template <class Handler>
    void guarded(Handler&& handler);
    void showFileDetails(const pakvue::TFileEntry& entry);
    // The selected item's index in FileList; none when no item is selected.
    std::optional<std::size_t> selectedItem() const;

    std::vector<std::string> commandLine_;
    bool activatedOnce_ = false;
    bool shownOnce_ = false;
    bool minimizeAfterActivation_ = false;
    pakvue::HexGridModel hexCells_;
    std::string openMark_;  // what the copies of this window's last open carry
    std::string earlyOpenPath_;
    std::future<pakvue::OpenedPackage> earlyOpen_;

    // Helpers of the extraction and shell actions and of the list editing.

    // Helpers of the compiler and of dragging.
};

// The folder picker: the chosen folder's path, empty when the user cancels.
QString BrowseForFolder(const QString& Title, QWidget* Owner);

extern TFormMain* FormMain;

}  // namespace pakvue
