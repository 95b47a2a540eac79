/*
 * Starts the program and builds its one window. StartGlimra first needs a home folder and this
 * run's claim on the work folder. If either is missing it shows a box and builds nothing;
 * otherwise it begins the default unpack and calls CreateForm1. CreateForm1 hands the TForm1
 * record to the window. It then creates the timers, popup and image list, then the tabs and their
 * pages, then wires events. Only after that does it enable the timers and fix the window's size.
 * FormCreate runs last.
 */
#include "glimra/core/default_unpack.h"
#include "glimra/window/build_pages.h"
#include "glimra/window/controls.h"
#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/image_list.h"
#include "glimra/window/look.h"
#include "glimra/window/open_dialog.h"
#include "glimra/window/painter_timing.h"
#include "glimra/window/runtime_stop_box.h"
#include "glimra/window/tab_page.h"
#include "assets/glimra/glimra_assets.h"
#include "platform/core/paths.h"
#include "platform/qt/interaction.h"
#include "platform/qt/window_placement.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace glimra {
namespace {

const QString kCaption = QStringLiteral("Siemens Glimra v1.12");
const QString kAlreadyRunningText = QStringLiteral("Glimra с этой рабочей папкой уже запущена");
const QString kNoHomeFolderText =
    QStringLiteral("Рабочую папку негде создать: нет домашней папки (задайте HOME или WINDIR)");
// The client size is set before the controls are placed and is fixed only at the end of
// CreateForm1.
constexpr int kClientWidth = 529;
constexpr int kClientHeight = 271;

// The tabs are flat buttons: an edge only under the mouse, the current one pressed in.
const QString kFlatTabButtons = QStringLiteral(
    "QTabBar::tab { border: 1px solid transparent; border-radius: 2px; padding: 3px 7px; margin: 1px; }"
    "QTabBar::tab:hover { border-color: palette(mid); background: palette(light); }"
    "QTabBar::tab:selected { border-color: palette(dark); background: palette(midlight); }");

// Fills an opaque picture from the asset table row by row. Pixel (x, y) is entry y × width + x, so
// with a width of 10, (3, 2) reads entry 23. The table must hold width × height entries. Each
// value is ORed with 0xFF000000 so the alpha byte is full.
QImage imageListPicture() {
    QImage picture(assets::kImageListWidth, assets::kImageListHeight, QImage::Format_RGB32);
    const auto pixels = assets::imageListPixels();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, 0xFF000000u | pixels[static_cast<std::size_t>(y * picture.width() + x)]);
        }
    }
    return picture;
}

// The timers and popup are parented to the window and are freed with it. Each handler is wrapped
// by stoppable. The timers stay off here; CreateForm1 enables them once the controls and wiring
// exist.
void createComponents(TForm1& form) {
    QWidget* window = form.Window;
    // The outer lambda captures by reference, which holds because it is used only inside this
    // function. The tick lambda keeps form by reference, since the window owns the record for as
    // long as the timer lives.
    auto timer = [&](std::chrono::milliseconds interval, void (TForm1::*tick)()) {
        auto* created = new platform::ui::IntervalTimer(interval, window);
        created->setOnTick(stoppable(window, [&form, tick] { (form.*tick)(); }));
        return created;
    };
    form.PreviewTimer = timer(kPainterInterval, &TForm1::PaintPreview);
    form.OpenDialog = std::make_unique<OpenDialogComponent>();
    form.IconsTimer = timer(kPainterInterval, &TForm1::PaintIconsPage);
    form.PicturesTimer = timer(kPainterInterval, &TForm1::PaintPicturesPage);
    form.AnimationTimer = timer(kAnimationInterval, &TForm1::AnimateStatusBarTick);

    form.EditorPopup = new QMenu(window);
    using Click = void (TForm1::*)(QObject*);
    const Click itemClicks[3] = {&TForm1::EditWithEditor1Click, &TForm1::EditWithEditor2Click,
                                 &TForm1::EditWithEditor3Click};
    // Item i, labelled with number i + 1, is bound to its own handler through itemClicks[i]. The
    // item itself is passed as the sender.
    for (int i = 0; i < 3; ++i) {
        QAction* item = form.EditorPopup->addAction(QStringLiteral("Редактор №%1").arg(i + 1));
        const Click click = itemClicks[i];
        QObject::connect(item, &QAction::triggered, window,
                         stoppable(window, [&form, item, click] { (form.*click)(item); }));
        form.EditorPopupItems[i] = item;
    }
    form.ImageList1 = std::make_unique<ImageList>(imageListPicture(), QSize(11, 14), Qt::white);
}

// The page is created without a parent; addTab reparents it to the tab widget, which then frees
// it.
TabPage* addPage(QTabWidget* tabs, const QString& title, const QColor& colour) {
    auto* page = new TabPage();
    look::setBackground(page, colour);
    page->setFont(look::font(look::kSansSerif, 0));
    tabs->addTab(page, title);
    return page;
}

void createWindowControls(TForm1& form) {
    QWidget* window = form.Window;
    // The preview box takes EditorPopup, so createComponents must run before this function.
    form.PreviewBox = controls::pictureBox(window, 344, 8, 176, 220, form.EditorPopup);
    form.LoadPictureButton = controls::button(window, QStringLiteral("Загрузить картинку"), 344, 232, 177, 33);
    look::setFontColour(form.LoadPictureButton, look::kNavy);

    auto* tabs = new QTabWidget(window);
    form.MainTabControl = tabs;
    tabs->setGeometry(10, 10, 312, 253);
    // Document mode, no focus and no base line, together with the style sheet, make the tabs look
    // like flat buttons.
    tabs->setDocumentMode(true);
    tabs->setFocusPolicy(Qt::NoFocus);
    tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs->tabBar()->setDrawBase(false);
    tabs->tabBar()->setStyleSheet(kFlatTabButtons);
    look::setBackground(tabs, look::buttonFace());
    tabs->setFont(look::font(look::kVerdana, 12));

    // Each page pointer is stored before its build call, because the builders reach the page
    // through the form.
    form.PicturesPage = addPage(tabs, QStringLiteral("Картинки"), look::buttonFace());
    buildPicturesPage(form);
    form.IconsPage = addPage(tabs, QStringLiteral("Иконки"), look::kSkyBlue);
    buildIconsPage(form);
    form.SisPage = addPage(tabs, QStringLiteral("SIS"), look::buttonFace());
    buildSisPage(form);
    form.SettingsPage = addPage(tabs, QStringLiteral("Настройки"), look::buttonFace());
    buildSettingsPage(form);
    form.HelpPage = addPage(tabs, QStringLiteral("Help"), look::buttonFace());
    buildHelpPage(form);
    // Index 0 opens the window on the pictures page.
    tabs->setCurrentIndex(0);
}

}  // namespace

TForm1::TForm1() = default;
TForm1::~TForm1() = default;

QMessageBox::StandardButton TForm1::showMessage(const QString& text, platform::ui::BoxIcon icon,
                                                QMessageBox::StandardButtons buttons) const {
    return platform::ui::interaction().messageBox(Window, text, Window->windowTitle(), icon, buttons);
}

void CreateForm1(TForm1*& Form1, QWidget* parent) {
    auto owned = std::make_unique<TForm1>();
    TForm1& form = *owned;
    auto* window = new GlimraWindow(parent);
    window->setWindowTitle(kCaption);
    window->resize(kClientWidth, kClientHeight);
    window->setFont(look::font(look::kSansSerif, 0));
    form.Window = window;
    // Only the pointer moves into the window, so the form reference stays valid; the window frees
    // the record.
    window->adopt(std::move(owned));

    createComponents(form);
    createWindowControls(form);
    wireEvents(form);

    // The timers are enabled only after every control and handler exists.
    form.PreviewTimer->enable();
    form.OpenDialog->Owner = window;
    form.IconsTimer->enable();
    form.PicturesTimer->enable();
    form.AnimationTimer->enable();

    platform::ui::centreOnScreen(*window);
    // Fixing the size after centring keeps the window at the client size and stops resizing.
    window->setFixedSize(kClientWidth, kClientHeight);

    // The caller's pointer is set before FormCreate runs.
    Form1 = &form;
    form.FormCreate();
}

std::unique_ptr<GlimraWindow> StartGlimra() {
    // Without a home folder, the program stops before claiming anything, so nothing is written.
    if (!platform::windowsFolderLocation()) {
        platform::ui::warningSeenEverywhere(nullptr, kNoHomeFolderText, kCaption);
        return nullptr;
    }
    // The claim fails when another running Glimra holds the work folder.
    std::optional<platform::FolderClaim> claim = claimWorkFolder();
    if (!claim) {
        platform::ui::interaction().messageBox(nullptr, kAlreadyRunningText, kCaption, platform::ui::BoxIcon::Warning,
                                               QMessageBox::Ok);
        return nullptr;
    }
    // The default theme's converter runs go on while the controls are built; the create handler waits.
    beginDefaultUnpack();
    TForm1* form = nullptr;
    CreateForm1(form, nullptr);
    // The claim moves into the form, so it is held as long as the window lives. The returned
    // pointer owns the window and, through it, the form.
    form->WorkClaim = std::move(*claim);
    return std::unique_ptr<GlimraWindow>(form->Window);
}

}  // namespace glimra
