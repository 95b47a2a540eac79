#pragma once
// Form1: the program's one window and every component on it. Every handler of the program is an
// operation of TForm1; CreateForm1 builds the window, wires each event to its handler and calls
// FormCreate last. Handlers are grouped into files by area (settings, preview, thumbnails, ...).

#include "glimra/core/work_folder.h"
#include "platform/qt/interaction.h"
#include "platform/qt/interval_timer.h"
#include "platform/qt/paint_box.h"

#include <QChar>
#include <QString>

#include <filesystem>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QObject;
class QPainter;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace glimra {

class GlimraWindow;
class ImageList;
class ImageShow;
class OpenDialogComponent;
class TabPage;

class TForm1 {
public:
    using PaintBox = platform::ui::PaintBox;
    using MouseDown = platform::ui::MouseDown;
    using Timer = platform::ui::IntervalTimer;

    TForm1();
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The window; it owns this record and frees it, with every component, when it is freed.
    GlimraWindow* Window = nullptr;

    Timer* PreviewTimer = nullptr;
    std::unique_ptr<OpenDialogComponent> OpenDialog;
    Timer* IconsTimer = nullptr;
    Timer* PicturesTimer = nullptr;
    Timer* AnimationTimer = nullptr;
    QMenu* EditorPopup = nullptr;
    QAction* EditorPopupItems[3] = {};
    std::unique_ptr<ImageList> ImageList1;

    PaintBox* PreviewBox = nullptr;
    QPushButton* LoadPictureButton = nullptr;
    QTabWidget* MainTabControl = nullptr;
    TabPage* PicturesPage = nullptr;
    TabPage* IconsPage = nullptr;
    TabPage* SisPage = nullptr;
    TabPage* SettingsPage = nullptr;
    TabPage* HelpPage = nullptr;

    // "Картинки"
    QLabel* NoSignalMaskLabel = nullptr;
    QLabel* DesktopTopLabel = nullptr;
    QLabel* SplashTopLabel = nullptr;
    PaintBox* StatusStripBox = nullptr;
    PaintBox* SplashTopBox = nullptr;
    ImageShow* ApplyStripButton = nullptr;
    ImageShow* MakeMaskButton = nullptr;
    PaintBox* SignalStripBox = nullptr;
    PaintBox* BatteryBox = nullptr;
    PaintBox* NoSignalMaskBox = nullptr;
    QGroupBox* LoadPartsGroup = nullptr;
    QPushButton* LoadEidPicButton = nullptr;
    QPushButton* LoadAvkonButton = nullptr;
    QPushButton* LoadAvkonExButton = nullptr;
    QPushButton* LoadBackGrButton = nullptr;
    QGroupBox* SavePartsGroup = nullptr;
    QPushButton* SaveEidPicButton = nullptr;
    QPushButton* SaveAvkonButton = nullptr;
    QPushButton* SaveAvkonExButton = nullptr;
    QPushButton* SaveBackGrButton = nullptr;
    QGroupBox* SchemeGroup = nullptr;
    QRadioButton* BlueSkyRadio = nullptr;
    QRadioButton* BeachRadio = nullptr;
    QRadioButton* CityRadio = nullptr;
    QRadioButton* MagentaRadio = nullptr;

    // "Иконки"
    QLabel* StdFoldersLabel = nullptr;
    PaintBox* StdIcon138Box = nullptr;
    PaintBox* StdIcon136Box = nullptr;
    QGroupBox* MenuFoldersGroup = nullptr;
    QLabel* FolderNamesLabel = nullptr;
    QPushButton* LoadMenuFoldersButton = nullptr;
    QPushButton* SaveMenuFoldersButton = nullptr;
    PaintBox* SmallFoldersBox = nullptr;
    PaintBox* LargeFoldersBox = nullptr;
    PaintBox* StdIcon202Box = nullptr;

    // "SIS"
    QLabel* GreetingLabel = nullptr;
    QLabel* ThemeNameLabel = nullptr;
    QLabel* FileNameLabel = nullptr;
    QLabel* FontStatusLabel = nullptr;
    QLineEdit* ThemeNameEdit = nullptr;
    QPlainTextEdit* GreetingMemo = nullptr;
    QLineEdit* FileNameEdit = nullptr;
    QPushButton* BuildButton = nullptr;
    QProgressBar* BuildProgressBar = nullptr;
    QPushButton* LoadFontButton = nullptr;
    QPushButton* LoadMenuAifButton = nullptr;
    QPushButton* LoadAppAifButton = nullptr;
    QPushButton* LoadThemeButton = nullptr;

    // "Настройки"
    QLabel* DefFontLabel = nullptr;
    QLabel* EditorsLabel = nullptr;
    QLineEdit* Editor1Edit = nullptr;
    QLineEdit* Editor2Edit = nullptr;
    QLineEdit* Editor3Edit = nullptr;
    QRadioButton* DefaultEditor3Radio = nullptr;
    QRadioButton* DefaultEditor2Radio = nullptr;
    QLineEdit* DefFontEdit = nullptr;
    QRadioButton* DefaultEditor1Radio = nullptr;
    QPushButton* BrowseEditor1Button = nullptr;
    QPushButton* BrowseEditor3Button = nullptr;
    QPushButton* BrowseEditor2Button = nullptr;
    QPushButton* SaveSettingsButton = nullptr;
    QGroupBox* CaptionsGroup = nullptr;
    QLineEdit* Label1Edit = nullptr;
    QLineEdit* Label3Edit = nullptr;
    QLineEdit* Label2Edit = nullptr;
    QPushButton* SettingsMoreButton = nullptr;
    QPushButton* SettingsBackButton = nullptr;
    QGroupBox* SideStripsGroup = nullptr;
    QCheckBox* TopStripsCheck = nullptr;
    QCheckBox* BottomStripsCheck = nullptr;
    QCheckBox* SeparatePicturesCheck = nullptr;
    QPushButton* BrowseDefaultFontButton = nullptr;

    // "Help"
    QLabel* HelpPanel = nullptr;
    QLabel* CreatedByLabel = nullptr;
    QPushButton* AboutButton = nullptr;

    // A message box owned by the window, with its caption as title.
    QMessageBox::StandardButton showMessage(const QString& text, platform::ui::BoxIcon icon,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok) const;

    // The program's shared state, with its start values.
    WorkFolder Work;  // the theme's files and the work bitmaps; set up by the create handler
    platform::FolderClaim WorkClaim;  // this run's hold on the work folder, given up with the window
    char SchemeDigit = '1';
    unsigned char StripEdited = 0;
    unsigned char AnimFrame = 0;
    QString CurrentEditor;
    std::filesystem::path SelectedFile;  // the picture the popup items open; empty at start

    // Window: create, close, paint.
    void FormCreate();
    void FormClose(QObject* sender, bool& accept);
    void FormPaint(QObject* sender, QPainter& dc);

    // Settings.
    void LoadSettings();  // a step of FormCreate: first-run values when needed, then every key into its control
    void SaveSettingsClick(QObject* sender);
    void BrowseEditor1Click(QObject* sender);
    void BrowseEditor2Click(QObject* sender);
    void BrowseEditor3Click(QObject* sender);
    void DefaultEditor1Click(QObject* sender);
    void DefaultEditor2Click(QObject* sender);
    void DefaultEditor3Click(QObject* sender);
    void BrowseDefaultFontClick(QObject* sender);

    // Preview.
    void PaintPreview();
    void AnimateStatusBarTick();

    // Thumbnails.
    void PaintPicturesPage();
    void PaintIconsPage();
    void PicturesPageShow(QObject* sender);
    void IconsPageShow(QObject* sender);

    // Picture import.
    void LoadPictureClick(QObject* sender);

    // Colour schemes and outside editors.
    void PreviewMouseDown(QObject* sender, const MouseDown& mouse);
    void StatusStripMouseDown(QObject* sender, const MouseDown& mouse);
    void SplashTopMouseDown(QObject* sender, const MouseDown& mouse);
    void SignalStripMouseDown(QObject* sender, const MouseDown& mouse);
    void BatteryMouseDown(QObject* sender, const MouseDown& mouse);
    void NoSignalMaskMouseDown(QObject* sender, const MouseDown& mouse);
    void SmallFolderIconsMouseDown(QObject* sender, const MouseDown& mouse);
    void LargeFolderIconsMouseDown(QObject* sender, const MouseDown& mouse);
    void StdIcon138MouseDown(QObject* sender, const MouseDown& mouse);
    void StdIcon136MouseDown(QObject* sender, const MouseDown& mouse);
    void StdIcon202MouseDown(QObject* sender, const MouseDown& mouse);
    void EditWithEditor1Click(QObject* sender);
    void EditWithEditor2Click(QObject* sender);
    void EditWithEditor3Click(QObject* sender);
    void SchemeBlueSkyClick(QObject* sender);
    void SchemeBeachClick(QObject* sender);
    void SchemeCityClick(QObject* sender);
    void SchemeMagentaClick(QObject* sender);
    void ApplyStatusStripClick(QObject* sender);
    void MakeNoSignalMaskClick(QObject* sender);

    // Theme package build.
    void BuildClick(QObject* sender);
    void FileNameKeyPress(QObject* sender, char32_t& key, Qt::KeyboardModifiers shift);
    void LoadFontClick(QObject* sender);
    void LoadMenuAifClick(QObject* sender);
    void LoadAppCtrlAifClick(QObject* sender);

    // Theme parts load and save.
    void LoadEidPicClick(QObject* sender);
    void LoadAvkonClick(QObject* sender);
    void LoadAvkonExClick(QObject* sender);
    void LoadBackgroundClick(QObject* sender);
    void SaveEidPicClick(QObject* sender);
    void SaveAvkonClick(QObject* sender);
    void SaveAvkonExClick(QObject* sender);
    void SaveBackgroundClick(QObject* sender);
    void LoadMenuFoldersClick(QObject* sender);
    void SaveMenuFoldersClick(QObject* sender);

    // Loading a theme package through the package inspector.
    void LoadThemeClick(QObject* sender);
    void SisPageEraseBackground(QObject* sender, QPainter& dc);

    // The settings page's two views and the help page.
    void SettingsMoreClick(QObject* sender);
    void SettingsBackClick(QObject* sender);
    void AboutClick(QObject* sender);
    void HelpPageShow(QObject* sender);
};

// Builds Form1 (no parent): the window, every component, the wiring, then FormCreate. The window is
// not shown yet; freeing Form1->Window frees everything.
void CreateForm1(TForm1*& Form1, QWidget* parent);

// The program's start, once the application object exists: the work folder claimed for this run, the
// default theme's unpack begun, Form1 built. When another running Glimra holds the work folder, a box
// says so and nothing is built: nothing in the folder is touched. With no Windows folder at all (no
// WINDIR, XDG_DATA_HOME or home folder) the box and standard error say so and nothing is written. The
// window is not shown yet.
std::unique_ptr<GlimraWindow> StartGlimra();

}  // namespace glimra
