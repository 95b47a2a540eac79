/*
 * Builds and runs the main window. A vertical command bar sits beside a splitter: its left column
 * holds the package header fields, the item list with its edit bar, and the item detail
 * drop-downs, and its right column holds the hex grid over a read-only memo. A status bar runs
 * along the bottom. wireEvents routes each control's signals to their handlers, and every input
 * handler runs inside guarded. The first show restores the stored placement, the first activation
 * opens the package named on the command line, and a chosen or dropped package file goes to
 * OpenSIS. FileList holds the items that fill the list box, and each item's copy is found by its
 * copy name.
 */
#include "pakvue/window/fmain.h"

#include "pakvue/core/file_list_copies.h"
#include "pakvue/core/open_mark.h"
#include "pakvue/core/temporary_copies.h"
#include "pakvue/window/fmain_texts.h"
#include "platform/core/paths.h"
#include "platform/qt/handler_boundary.h"
#include "platform/qt/interaction.h"
#include "platform/qt/ui_font.h"
#include "platform/qt/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pakvue {

// Set by main to the one main window, and reset to null after the event loop ends.
TFormMain* FormMain = nullptr;

namespace {

using namespace fmain_texts;

// Pixel sizes of the fixed parts of the layout. Only the list box and the grid stretch vertically,
// and the splitter columns start at kLeftColumnWidth and kRightColumnWidth.
constexpr int kLeftBarWidth = 37;
constexpr int kLeftButtonSize = 33;
constexpr int kLeftGlyphSize = 24;
constexpr int kHeaderPanelHeight = 81;
constexpr int kListBarHeight = 25;
constexpr int kDetailsPanelHeight = 88;
constexpr int kLeftColumnWidth = 257;
constexpr int kRightColumnWidth = 520;
constexpr int kSplitterWidth = 6;
constexpr int kMemoHeight = 88;
constexpr int kStatusBarHeight = 19;
constexpr int kComboWidth = 177;
constexpr int kDetailEditWidth = 57;
constexpr int kFieldHeight = 21;
// StatusBar1DrawPanel draws status text in red when it begins with kErrorPrefix, and in black
// otherwise.
constexpr QRgb kErrorTextColour = qRgb(255, 0, 0);
constexpr QRgb kStatusTextColour = qRgb(0, 0, 0);

// The button is created as a child of the bar, which then owns it; its icon is a standard icon
// from the bar's style.
QToolButton* addToolButton(QToolBar* bar, const char* name, const char* hint, QStyle::StandardPixmap glyph) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(bar->style()->standardIcon(glyph));
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

// Fields and labels sit at fixed coordinates inside their panel, not in a layout, so moving one
// means changing its numbers here.
QLineEdit* addField(QWidget* panel, const char* name, int x, int y, int width, const char* text) {
    auto* field = new QLineEdit(text, panel);
    field->setObjectName(name);
    field->setGeometry(x, y, width, kFieldHeight);
    return field;
}

QLabel* addLabel(QWidget* panel, const char* name, int x, int y, const char* text) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(name);
    // The label is set 3 pixels below the field at the same y so that their texts line up;
    // adjustSize then fits the label to its text.
    label->move(x, y + 3);
    label->adjustSize();
    return label;
}

QComboBox* addDropDownList(QWidget* panel, const char* name, int y) {
    auto* list = new QComboBox(panel);
    list->setObjectName(name);
    // The list is not editable, so only its listed entries can be chosen.
    list->setEditable(false);
    list->setGeometry(4, y, kComboWidth, kFieldHeight);
    return list;
}

// Looks only at the part after the last '/', so a dot in a folder name never counts. The extension
// runs from the last '.' and keeps that dot, then is compared with kPackageExtension without
// regard to case. A name with no dot is never a package.
bool isPackageName(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && name.mid(dot).toLower() == QLatin1String(kPackageExtension);
}

}  // namespace

TFormMain::TFormMain(QWidget* parent) : QWidget(parent) {
    setObjectName("FormMain");
    setWindowTitle(kCaption);
    setFont(platform::ui::uiFont(kFontFace, kFontPixels));
    resize(kWidth, kHeight);
    platform::ui::centreOnScreen(*this);
    OpenDialog1 = {{}, kPackageFilter, {}};
    OpenDialog2 = {};
    // The save dialog's default suffix is kPackageExtension without its first character, which is
    // the same leading dot isPackageName compares with.
    SaveDialogSIS = {{}, kPackageFilter, QString(kPackageExtension).mid(1)};
    buildLayout();
    wireEvents();
    // FormCreate runs only after the layout and the connections exist; it turns drag and drop on,
    // and FormDestroy in the destructor turns it off.
    FormCreate(this);
}

TFormMain::~TFormMain() { FormDestroy(this); }

void TFormMain::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    outer->addLayout(body, 1);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setOrientation(Qt::Vertical);
    ToolBar1->setFixedWidth(kLeftBarWidth);
    ToolBar1->setIconSize(QSize(kLeftGlyphSize, kLeftGlyphSize));
    ToolButton1 = addToolButton(ToolBar1, "ToolButton1", kHintOpenFile, QStyle::SP_DialogOpenButton);
    ToolButton2 = addToolButton(ToolBar1, "ToolButton2", kHintExecItem, QStyle::SP_MediaPlay);
    ToolButton3 = addToolButton(ToolBar1, "ToolButton3", kHintOpenTempFolder, QStyle::SP_DirOpenIcon);
    ToolButton4 = addToolButton(ToolBar1, "ToolButton4", kHintExtractToFolder, QStyle::SP_DialogSaveButton);
    ToolButton5 = addToolButton(ToolBar1, "ToolButton5", kHintCompile, QStyle::SP_BrowserReload);
    for (QToolButton* button : {ToolButton1, ToolButton2, ToolButton3, ToolButton4, ToolButton5})
        button->setFixedSize(kLeftButtonSize, kLeftButtonSize);
    body->addWidget(ToolBar1);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setHandleWidth(kSplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    body->addWidget(Splitter1, 1);

    auto* left = new QWidget(Splitter1);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);

    Panel6 = new QWidget(left);
    Panel6->setObjectName("Panel6");
    Panel6->setFixedHeight(kHeaderPanelHeight);
    Label1 = addLabel(Panel6, "Label1", 4, 4, kLabelName);
    Edit4 = addField(Panel6, "Edit4", 38, 4, 214, kDesignName);
    Label2 = addLabel(Panel6, "Label2", 4, 30, kLabelUid);
    Edit5 = addField(Panel6, "Edit5", 38, 30, 60, kDesignHex);
    Label3 = addLabel(Panel6, "Label3", 102, 30, kLabelMajor);
    Edit6 = addField(Panel6, "Edit6", 152, 30, 33, kDesignVersion);
    Label4 = addLabel(Panel6, "Label4", 187, 30, kLabelMinor);
    Edit7 = addField(Panel6, "Edit7", 219, 30, 33, kDesignVersion);
    Label5 = addLabel(Panel6, "Label5", 4, 56, kLabelDevId);
    Edit8 = addField(Panel6, "Edit8", 38, 56, 61, "");
    Label6 = addLabel(Panel6, "Label6", 104, 56, kLabelProdId);
    Edit9 = addField(Panel6, "Edit9", 150, 56, 102, "");
    leftColumn->addWidget(Panel6);

    ListBox1 = new TListBox(left);
    ListBox1->setObjectName("ListBox1");
    leftColumn->addWidget(ListBox1, 1);

    ToolBar3 = new QToolBar(left);
    ToolBar3->setObjectName("ToolBar3");
    ToolBar3->setFixedHeight(kListBarHeight);
    ToolBar3->setIconSize(QSize(16, 16));
    ToolButton7 = addToolButton(ToolBar3, "ToolButton7", kHintAdd, QStyle::SP_FileIcon);
    ToolButton8 = addToolButton(ToolBar3, "ToolButton8", kHintEdit, QStyle::SP_FileDialogDetailedView);
    ToolButton9 = addToolButton(ToolBar3, "ToolButton9", kHintDelete, QStyle::SP_TrashIcon);
    ToolButton10 = addToolButton(ToolBar3, "ToolButton10", kHintMoveUp, QStyle::SP_ArrowUp);
    ToolButton11 = addToolButton(ToolBar3, "ToolButton11", kHintMoveDown, QStyle::SP_ArrowDown);
    leftColumn->addWidget(ToolBar3);

    Panel4 = new QWidget(left);
    Panel4->setObjectName("Panel4");
    Panel4->setFixedHeight(kDetailsPanelHeight);
    ComboBox1 = addDropDownList(Panel4, "ComboBox1", 6);
    ComboBox2 = addDropDownList(Panel4, "ComboBox2", 34);
    ComboBox3 = addDropDownList(Panel4, "ComboBox3", 62);
    for (const char* item : kLineTypes) ComboBox1->addItem(item);
    for (const char* item : kFileTypes) ComboBox2->addItem(item);
    // Both filled drop-downs start with nothing chosen. ComboBox3 is filled by SetFileDetails and
    // then cleared as well, so its entries are ready but none shows as chosen.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->setCurrentIndex(-1);
    SetFileDetails(pakvue::FileType::DisplayText);
    ComboBox3->setCurrentIndex(-1);
    Edit1 = addField(Panel4, "Edit1", 8 + kComboWidth, 6, kDetailEditWidth, kDesignHex);
    Edit2 = addField(Panel4, "Edit2", 8 + kComboWidth, 34, kDetailEditWidth, kDesignHex);
    Edit3 = addField(Panel4, "Edit3", 8 + kComboWidth, 62, kDetailEditWidth, kDesignHex);
    // The three fields beside the drop-downs only show values, so they are read-only.
    for (QLineEdit* field : {Edit1, Edit2, Edit3}) field->setReadOnly(true);
    leftColumn->addWidget(Panel4);

    auto* right = new QWidget(Splitter1);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(0);
    RxDrawGrid1 = new TRxDrawGrid(pakvue::hex_grid::kColumnCount, right);
    RxDrawGrid1->setObjectName("RxDrawGrid1");
    QFont gridFont = platform::ui::uiFont(kGridFontFace, kFontPixels);
    // A fixed-pitch font keeps the hex columns aligned; fitHexGridColumns runs only after that
    // font is set on the grid.
    gridFont.setFixedPitch(true);
    RxDrawGrid1->setFont(gridFont);
    fitHexGridColumns(*RxDrawGrid1);
    RxDrawGrid1->setDefaultRowHeight(pakvue::hex_grid::kRowHeight);
    RxDrawGrid1->setRowCount(pakvue::hex_grid::kStartRowCount);
    rightColumn->addWidget(RxDrawGrid1, 1);
    Memo1 = new QPlainTextEdit(right);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(kMemoHeight);
    rightColumn->addWidget(Memo1);

    Splitter1->addWidget(left);
    Splitter1->addWidget(right);
    // When the window is resized, extra width goes to the left column and the right column keeps
    // its width. Because children are not collapsible, neither column can be dragged down to
    // nothing.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({kLeftColumnWidth, kRightColumnWidth});

    StatusBar1 = new TStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setFixedHeight(kStatusBarHeight);
    outer->addWidget(StatusBar1);
}

template <class Handler>
void TFormMain::guarded(Handler&& handler) {
    // Each input handler runs through runStoppable with this window as its owner.
    platform::ui::runStoppable(this, std::forward<Handler>(handler));
}

void TFormMain::wireEvents() {
    const auto click = [this](QToolButton* button, void (TFormMain::*handler)(QObject*)) {
        // The button and the member pointer are captured by value because the connection outlives
        // wireEvents. The inner lambda captures by reference, which is fine because it lives only
        // for the call to guarded.
        connect(button, &QToolButton::clicked, this, [this, button, handler] { guarded([&] { (this->*handler)(button); }); });
    };
    click(ToolButton1, &TFormMain::ToolButton1Click);
    click(ToolButton2, &TFormMain::ToolButton2Click);
    click(ToolButton3, &TFormMain::ToolButton3Click);
    click(ToolButton4, &TFormMain::ToolButton4Click);
    click(ToolButton5, &TFormMain::ToolButton5Click);
    click(ToolButton7, &TFormMain::ToolButton7Click);
    click(ToolButton8, &TFormMain::ToolButton8Click);
    click(ToolButton9, &TFormMain::ToolButton9Click);
    click(ToolButton10, &TFormMain::ToolButton10Click);
    click(ToolButton11, &TFormMain::ToolButton11Click);

    connect(ListBox1, &TListBox::click, this, [this] { guarded([&] { ListBox1Click(ListBox1); }); });
    // The character cells show only while an item is selected.
    connect(ListBox1, &QListWidget::itemSelectionChanged, RxDrawGrid1->viewport(), qOverload<>(&QWidget::update));
    connect(ListBox1, &TListBox::doubleClick, this, [this] { guarded([&] { ListBox1DblClick(ListBox1); }); });
    connect(ListBox1, &TListBox::keyDown, this, [this](QKeyEvent* key) { guarded([&] { ListBox1KeyDown(ListBox1, key); }); });
    connect(ListBox1, &TListBox::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                guarded([&] { ListBox1MouseDown(ListBox1, button, shift, x, y); });
            });

    const auto change = [this](QComboBox* list, void (TFormMain::*handler)(QObject*)) {
        connect(list, &QComboBox::activated, this, [this, list, handler] { guarded([&] { (this->*handler)(list); }); });
    };
    change(ComboBox1, &TFormMain::ComboBox1Change);
    change(ComboBox2, &TFormMain::ComboBox2Change);
    change(ComboBox3, &TFormMain::ComboBox3Change);

    connect(RxDrawGrid1, &TRxDrawGrid::keyDown, this, [this](QKeyEvent* key) { guarded([&] { RxDrawGrid1KeyDown(RxDrawGrid1, key); }); });
    // Cell and status-panel drawing call their handlers directly, without guarded, unlike the
    // input handlers.
    connect(RxDrawGrid1, &TRxDrawGrid::drawCell, this, [this](int column, int row, QPainter* canvas, const QRect& rect) {
        RxDrawGrid1DrawCell(RxDrawGrid1, column, row, *canvas, rect);
    });
    connect(StatusBar1, &TStatusBar::drawPanel, this, [this](int panel, QPainter* canvas, const QRect& rect) {
        StatusBar1DrawPanel(StatusBar1, panel, *canvas, rect);
    });
}

bool TFormMain::event(QEvent* e) {
    // The base class handles the event first. On a WindowActivate, FormActivate then runs, and a
    // window whose stored state was minimized is minimized only now, once. The flag is cleared so
    // that later activations leave the window alone.
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate) {
        guarded([&] { FormActivate(this); });
        if (minimizeAfterActivation_) {
            minimizeAfterActivation_ = false;
            showMinimized();
        }
    }
    return handled;
}

void TFormMain::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Placement is restored on the first show only; later shows leave the window where it is.
    if (shownOnce_) return;
    shownOnce_ = true;
    const auto windowsFolder = platform::windowsFolder();
    if (!windowsFolder) {
        // Said once the loop runs, so the start (the command line's package) goes on as without the box.
        const auto sayWhy = [this] {
            platform::ui::warningSeenEverywhere(this, kNoHomeFolder, QCoreApplication::applicationName());
        };
        // The warning is queued so that it appears only once the loop runs. The early return
        // leaves the window at its default size, centred, and never minimized.
        QMetaObject::invokeMethod(this, sayWhy, Qt::QueuedConnection);
        return;
    }
    const auto stored =
        platform::ui::restoreWindowPlacement(*this, *windowsFolder / kPlacementFile, kPlacementSection);
    // Minimizing is deferred to the first WindowActivate in event(), after FormActivate has run.
    minimizeAfterActivation_ = stored == platform::ui::StoredWindowState::Minimized;
}

void TFormMain::closeEvent(QCloseEvent* e) {
    // Placement is saved only when the folder is known, and the close is accepted either way.
    if (const auto windowsFolder = platform::windowsFolder())
        platform::ui::saveWindowPlacement(*this, *windowsFolder / kPlacementFile, kPlacementSection);
    e->accept();
}

void TFormMain::FormCreate(QObject*) { setAcceptDrops(true); }

void TFormMain::FormDestroy(QObject*) { setAcceptDrops(false); }

void TFormMain::FormActivate(QObject*) {
    // Runs once. main calls it directly before the event loop, so the later WindowActivate finds
    // activatedOnce_ already set and opens nothing again. Only the argument after the program's
    // own name is tried, and only when that file exists.
    if (activatedOnce_) return;
    activatedOnce_ = true;
    if (commandLine_.size() < 2) return;
    const std::string& path = commandLine_[1];
    if (platform::fileExists(path)) openPackageFile(path, QFile::decodeName(path.c_str()));
}

void TFormMain::dragEnterEvent(QDragEnterEvent* e) {
    // Any drag that carries URLs is accepted; the file's kind is checked only on drop, in
    // WMDropFiles.
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* e) {
    e->acceptProposedAction();
    const QList<QUrl> files = e->mimeData()->urls();
    guarded([&] { WMDropFiles(files); });
}

void TFormMain::WMDropFiles(const QList<QUrl>& Files) {
    // Only the first dropped URL counts, and only when it is a local file whose name ends in the
    // package extension. For example, if two files are dropped and the first is not a package, the
    // second is never tried.
    if (Files.isEmpty() || !Files.first().isLocalFile()) return;
    const QString path = Files.first().toLocalFile();
    if (isPackageName(path)) OpenSIS(path);
}

void TFormMain::ToolButton1Click(QObject*) {
    const QString path = platform::ui::interaction().openFileName(this, OpenDialog1);
    // An empty path means the dialog was cancelled, so nothing is opened.
    if (!path.isEmpty()) OpenSIS(path);
}

void TFormMain::ListBox1KeyDown(QObject*, QKeyEvent* Key) {
    // Escape in the list or in the grid closes the window, and closeEvent then saves the
    // placement.
    if (Key->key() == Qt::Key_Escape) close();
}

void TFormMain::RxDrawGrid1KeyDown(QObject*, QKeyEvent* Key) {
    if (Key->key() == Qt::Key_Escape) close();
}

void TFormMain::StatusBar1DrawPanel(TStatusBar* StatusBar, int Panel, QPainter& Canvas, const QRect& Rect) {
    // Only panel 0 is painted here.
    if (Panel != 0) return;
    const QString text = StatusBar->panelText();
    Canvas.setPen(QColor(text.startsWith(QLatin1String(kErrorPrefix)) ? kErrorTextColour : kStatusTextColour));
    Canvas.drawText(Rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void TFormMain::showList() {
    // Rebuilds the list in FileList order, so row i always shows item i. showItemText relies on
    // this to refresh a single row.
    ListBox1->clear();
    for (const pakvue::PkgListItem& item : FileList.items()) ListBox1->addItem(QString::fromStdString(item.text));
}

void TFormMain::showItemText(int index) {
    // index must be a row that exists. The row's text is read again from the FileList item at the
    // same position.
    ListBox1->item(index)->setText(QString::fromStdString(FileList.item(static_cast<std::size_t>(index)).text));
}

std::optional<std::filesystem::path> TFormMain::temporaryCopyOf(int index) const {
    // Looks up the copy by the item's copy name in the program's temporary folder and passes on
    // whatever optional the lookup gives.
    return pakvue::temporaryCopyOf(pakvue::temporaryFolder(), FileList.item(static_cast<std::size_t>(index)).copyName);
}

bool TFormMain::copiesStillOurs() {
    // The copies count as this open's only while the folder still carries openMark_. Otherwise the
    // user sees the error box, and the caller gets false and should not use the copies.
    if (pakvue::filledByOpen(pakvue::temporaryFolder(), openMark_)) return true;
    platform::ui::errorBox(this, kCopiesReplaced);
    return false;
}

}  // namespace pakvue
