// The window as built: every control of every page with its kind, parent, place, size, caption and
// state; the window's frame; the timers, the popup and the image list; the four handlers of the window
// itself (the settings page's two views, the help text and the about banner).

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "platform/qt/ui_font.h"
#include "support/program_folder.h"
#include "support/scripted_interaction.h"
#include "glimra/window/image_list.h"
#include "glimra/window/image_show.h"
#include "glimra/window/tab_page.h"
#include "assets/glimra/glimra_assets.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using glimra::TForm1;
using Access = std::function<QWidget*(const TForm1&)>;

// Marks a row whose size is not fixed: when width is kAuto, both width and height are checked only
// as lower bounds from the control's own font metrics, and the row's height value is ignored.
constexpr int kAuto = -1;
// FromSettings: the create handler's settings load decides the check mark (the settings tests cover it).
enum State { Shown = 0, Hidden = 1, Disabled = 2, Checked = 4, FromSettings = 8 };

// One expected control. Control and parent are accessors, not pointers, because the widgets exist
// only after init builds a fresh form. They are called on that form inside the test.
struct ControlRow {
    const char* name;
    // Fetches the control under test from the form. CONTROL fills this field and name together.
    Access control;
    const char* kind;  // the Qt class the control is made of
    // Must return the direct parent widget. A control inside a group names the group, not the page
    // that holds the group.
    Access parent;
    // x and y are relative to the parent's top-left corner. Width and height are compared exactly
    // unless width is kAuto.
    int x, y, width, height;
    // nullptr skips the caption check, and "" demands an empty caption. The text is UTF-8 and is
    // compared through QString::fromUtf8.
    const char* caption;
    // Bit flags from State. Shown is 0, so a plain row has no bits set, and flags combine, e.g.
    // Hidden | FromSettings for SeparatePicturesCheck.
    int state;
};

// Expands to two initialisers, the stringised member name and an accessor lambda.
// CONTROL(PreviewBox) fills name with "PreviewBox" and control with a lambda returning
// f.PreviewBox.
#define CONTROL(member) #member, [](const TForm1& f) -> QWidget* { return f.member; }
// Yields only an accessor, for the parent field, with no name string.
#define PARENT(member) [](const TForm1& f) -> QWidget* { return f.member; }
// Parent accessor for the controls that sit straight on the top-level window.
#define WINDOW [](const TForm1& f) -> QWidget* { return f.Window; }

// Class names are checked with QObject::inherits, which matches the meta-object class name of the
// control or any base. These strings must carry the namespace exactly as the class declares it.
const char* const kPaintBox = "platform::ui::PaintBox";
const char* const kImageShow = "glimra::ImageShow";
const char* const kButton = "QPushButton";
const char* const kLabel = "QLabel";
const char* const kGroup = "QGroupBox";
const char* const kEdit = "QLineEdit";
const char* const kMemo = "QPlainTextEdit";
const char* const kRadio = "QRadioButton";
const char* const kCheck = "QCheckBox";
const char* const kProgress = "QProgressBar";

// Each row becomes one data row of everyControlStandsAsBuilt, tagged by its name. Rows are
// independent, so their order only sets the order in which results are reported.
const ControlRow kControls[] = {
    {CONTROL(PreviewBox), kPaintBox, WINDOW, 344, 8, 176, 220, "", Shown},
    {CONTROL(LoadPictureButton), kButton, WINDOW, 344, 232, 177, 33, "Загрузить картинку", Shown},
    {CONTROL(MainTabControl), "QTabWidget", WINDOW, 10, 10, 312, 253, "", Shown},

    {CONTROL(NoSignalMaskLabel), kLabel, PARENT(PicturesPage), 192, 40, kAuto, kAuto, "Маска для 'No Signal'", Shown},
    {CONTROL(DesktopTopLabel), kLabel, PARENT(PicturesPage), 192, 8, kAuto, kAuto, "Верхушка десктопа", Shown},
    {CONTROL(SplashTopLabel), kLabel, PARENT(PicturesPage), 192, 24, kAuto, kAuto, "Верхушка загрузки", Shown},
    {CONTROL(StatusStripBox), kPaintBox, PARENT(PicturesPage), 2, 8, 176, 12, "", Shown},
    {CONTROL(SplashTopBox), kPaintBox, PARENT(PicturesPage), 2, 24, 176, 12, "", Shown},
    {CONTROL(ApplyStripButton), kImageShow, PARENT(PicturesPage), 179, 8, 11, 14, "", Shown},
    {CONTROL(MakeMaskButton), kImageShow, PARENT(PicturesPage), 180, 40, 11, 13, "", Shown},
    {CONTROL(SignalStripBox), kPaintBox, PARENT(PicturesPage), 2, 56, 192, 12, "", Shown},
    {CONTROL(BatteryBox), kPaintBox, PARENT(PicturesPage), 248, 56, 44, 12, "", Shown},
    {CONTROL(NoSignalMaskBox), kPaintBox, PARENT(PicturesPage), 146, 40, 32, 12, "", Shown},
    {CONTROL(LoadPartsGroup), kGroup, PARENT(PicturesPage), 8, 104, 289, 57, "Загрузить", Shown},
    {CONTROL(LoadEidPicButton), kButton, PARENT(LoadPartsGroup), 8, 24, 64, 22, "EidPic", Shown},
    {CONTROL(LoadAvkonButton), kButton, PARENT(LoadPartsGroup), 147, 24, 64, 22, "Avkon", Shown},
    {CONTROL(LoadAvkonExButton), kButton, PARENT(LoadPartsGroup), 217, 24, 64, 22, "AvkonEx", Shown},
    {CONTROL(LoadBackGrButton), kButton, PARENT(LoadPartsGroup), 78, 24, 64, 22, "BackGr", Shown},
    {CONTROL(SavePartsGroup), kGroup, PARENT(PicturesPage), 7, 160, 289, 57, "Сохранить", Shown},
    {CONTROL(SaveEidPicButton), kButton, PARENT(SavePartsGroup), 8, 24, 64, 22, "EidPic", Shown},
    {CONTROL(SaveAvkonButton), kButton, PARENT(SavePartsGroup), 147, 24, 64, 22, "Avkon", Shown},
    {CONTROL(SaveAvkonExButton), kButton, PARENT(SavePartsGroup), 217, 24, 64, 22, "AvkonEx", Shown},
    {CONTROL(SaveBackGrButton), kButton, PARENT(SavePartsGroup), 78, 24, 64, 22, "BackGr", Shown},
    {CONTROL(SchemeGroup), kGroup, PARENT(PicturesPage), 8, 72, 289, 33, "Цветовая схема", Shown},
    {CONTROL(BlueSkyRadio), kRadio, PARENT(SchemeGroup), 6, 15, 64, 12, "Blue Sky", Checked},
    {CONTROL(BeachRadio), kRadio, PARENT(SchemeGroup), 88, 15, 51, 12, "Beach", Shown},
    {CONTROL(CityRadio), kRadio, PARENT(SchemeGroup), 160, 15, 37, 12, "City", Shown},
    {CONTROL(MagentaRadio), kRadio, PARENT(SchemeGroup), 217, 15, 62, 12, "Magenta", Shown},

    {CONTROL(StdFoldersLabel), kLabel, PARENT(IconsPage), 9, 209, kAuto, kAuto, "Стандартные папки", Shown},
    {CONTROL(StdIcon138Box), kPaintBox, PARENT(IconsPage), 64, 165, 44, 44, "", Shown},
    {CONTROL(StdIcon136Box), kPaintBox, PARENT(IconsPage), 10, 173, 42, 29, "", Shown},
    {CONTROL(MenuFoldersGroup), kGroup, PARENT(IconsPage), 0, 0, 305, 153, "Menu Folders", Shown},
    {CONTROL(FolderNamesLabel), kLabel, PARENT(MenuFoldersGroup), 10, 101, kAuto, kAuto,
     "Камера Органайз Музыка  Игры    Прочее   Настр.", Shown},
    {CONTROL(LoadMenuFoldersButton), kButton, PARENT(MenuFoldersGroup), 12, 120, 64, 22, "Загрузить", Shown},
    {CONTROL(SaveMenuFoldersButton), kButton, PARENT(MenuFoldersGroup), 84, 120, 64, 22, "Сохранить", Shown},
    {CONTROL(SmallFoldersBox), kPaintBox, PARENT(MenuFoldersGroup), 8, 16, 252, 29, "", Shown},
    {CONTROL(LargeFoldersBox), kPaintBox, PARENT(MenuFoldersGroup), 8, 56, 264, 44, "", Shown},
    {CONTROL(StdIcon202Box), kPaintBox, PARENT(IconsPage), 120, 167, 30, 40, "", Shown},

    {CONTROL(GreetingLabel), kLabel, PARENT(SisPage), 0, 0, kAuto, kAuto, "Текст приветствия", Shown},
    {CONTROL(ThemeNameLabel), kLabel, PARENT(SisPage), 2, 105, kAuto, kAuto, "Название темы", Shown},
    {CONTROL(FileNameLabel), kLabel, PARENT(SisPage), 2, 145, kAuto, kAuto, "Имя файла темы", Shown},
    {CONTROL(FontStatusLabel), kLabel, PARENT(SisPage), 205, 147, 96, 14, "", Shown},
    {CONTROL(ThemeNameEdit), kEdit, PARENT(SisPage), 1, 122, 192, 22, "", Shown},
    {CONTROL(GreetingMemo), kMemo, PARENT(SisPage), 0, 17, 193, 88,
     "Theme created with:\nProgram: Glimra\nTheme creator: -\n------------------------------------\n"
     "!!!  After installing restart  !!!\n!!!             your phone           !!!\n",
     Shown},
    {CONTROL(FileNameEdit), kEdit, PARENT(SisPage), 2, 166, 191, 22, "", Shown},
    {CONTROL(BuildButton), kButton, PARENT(SisPage), 204, 165, 99, 24, "Build", Shown},
    {CONTROL(BuildProgressBar), kProgress, PARENT(SisPage), 2, 198, 301, 18, "", Shown},
    {CONTROL(LoadFontButton), kButton, PARENT(SisPage), 204, 121, 99, 24, "Загр. шрифт", Shown},
    {CONTROL(LoadMenuAifButton), kButton, PARENT(SisPage), 205, 17, 99, 24, "Загр. xxMenu", Shown},
    {CONTROL(LoadAppAifButton), kButton, PARENT(SisPage), 205, 48, 99, 24, "Загр. xxApp", Shown},
    {CONTROL(LoadThemeButton), kButton, PARENT(SisPage), 205, 80, 99, 24, "Загр. тему", Disabled},

    {CONTROL(DefFontLabel), kLabel, PARENT(SettingsPage), 8, 146, kAuto, kAuto, "Автоматически загружать шрифт", Hidden},
    {CONTROL(EditorsLabel), kLabel, PARENT(SettingsPage), 8, 6, kAuto, kAuto, "Внешние редакторы", Shown},
    {CONTROL(Editor1Edit), kEdit, PARENT(SettingsPage), 8, 24, 185, 22, nullptr, Shown},
    {CONTROL(Editor2Edit), kEdit, PARENT(SettingsPage), 8, 48, 185, 22, nullptr, Shown},
    {CONTROL(Editor3Edit), kEdit, PARENT(SettingsPage), 8, 72, 185, 22, nullptr, Shown},
    {CONTROL(DefaultEditor3Radio), kRadio, PARENT(SettingsPage), 224, 72, kAuto, kAuto, "Default", FromSettings},
    {CONTROL(DefaultEditor2Radio), kRadio, PARENT(SettingsPage), 224, 48, kAuto, kAuto, "Default", FromSettings},
    {CONTROL(DefFontEdit), kEdit, PARENT(SettingsPage), 8, 162, 177, 22, nullptr, Hidden},
    {CONTROL(DefaultEditor1Radio), kRadio, PARENT(SettingsPage), 224, 24, kAuto, kAuto, "Default", FromSettings},
    {CONTROL(BrowseEditor1Button), kButton, PARENT(SettingsPage), 194, 23, 25, 23, "...", Shown},
    {CONTROL(BrowseEditor3Button), kButton, PARENT(SettingsPage), 194, 72, 25, 22, "...", Shown},
    {CONTROL(BrowseEditor2Button), kButton, PARENT(SettingsPage), 194, 48, 25, 22, "...", Shown},
    {CONTROL(SaveSettingsButton), kButton, PARENT(SettingsPage), 216, 192, 81, 25, "Сохранить", Shown},
    {CONTROL(CaptionsGroup), kGroup, PARENT(SettingsPage), 8, 120, 185, 97, "Подписи", Shown},
    {CONTROL(Label1Edit), kEdit, PARENT(CaptionsGroup), 8, 19, 167, 22, nullptr, Shown},
    {CONTROL(Label3Edit), kEdit, PARENT(CaptionsGroup), 8, 67, 167, 22, nullptr, Shown},
    {CONTROL(Label2Edit), kEdit, PARENT(CaptionsGroup), 8, 43, 167, 22, nullptr, Shown},
    {CONTROL(SettingsMoreButton), kButton, PARENT(SettingsPage), 216, 160, 81, 25, "Еще ->", Shown},
    {CONTROL(SettingsBackButton), kButton, PARENT(SettingsPage), 216, 160, 81, 25, "<- Назад", Hidden},
    {CONTROL(SideStripsGroup), kGroup, PARENT(SettingsPage), 8, 8, 145, 89, "Боковые полоски", Hidden},
    {CONTROL(TopStripsCheck), kCheck, PARENT(SideStripsGroup), 16, 24, kAuto, kAuto, "Сверху", FromSettings},
    {CONTROL(BottomStripsCheck), kCheck, PARENT(SideStripsGroup), 16, 56, kAuto, kAuto, "Снизу", FromSettings},
    {CONTROL(SeparatePicturesCheck), kCheck, PARENT(SettingsPage), 8, 104, kAuto, kAuto, "Разные картинки для EidPic",
     Hidden | FromSettings},
    {CONTROL(BrowseDefaultFontButton), kButton, PARENT(SettingsPage), 186, 162, 25, 22, "...", Hidden},

    {CONTROL(HelpPanel), kLabel, PARENT(HelpPage), 0, 0, 300, 190, "", Shown},
    {CONTROL(CreatedByLabel), kLabel, PARENT(HelpPanel), 103, 7, kAuto, kAuto, "Created by", Hidden},
    {CONTROL(AboutButton), kButton, PARENT(HelpPage), 0, 194, 300, 26, "About", Shown},
};

// Returns the visible text by the first cast that succeeds. QAbstractButton covers push, radio and
// check buttons. Paint boxes, image shows, progress bars and tab widgets fall through to an empty
// QString. That is why their caption "" matches, and why a kAuto width check against an empty
// caption needs a width of only 0.
QString captionOf(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->toPlainText();
    return {};
}

// Anything that is not a button counts as unchecked. A row without Checked therefore passes for
// labels and boxes and asserts the unchecked state only for buttons.
bool isChecked(QWidget* control) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    return button != nullptr && button->isChecked();
}

}  // namespace

// QTest calls init before and cleanup after every slot, so each slot, and each data row, starts
// from a newly built form.
class WindowControlsTest : public QObject {
    Q_OBJECT

private slots:
    // CreateForm1 sets form_, which is dereferenced right after. window_ takes ownership of the
    // form's Window so that cleanup can delete it.
    void init() {
        glimra::CreateForm1(form_, nullptr);
        window_.reset(form_->Window);
    }

    // Deletes the window first, then drops the form pointer, so the next init cannot see the
    // previous slot's form.
    void cleanup() {
        window_.reset();
        form_ = nullptr;
    }

    // One data row per table entry, tagged with the control's name, so a failure report names the
    // control rather than an index.
    void everyControlStandsAsBuilt_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(std::size(kControls)); ++row) {
            QTest::newRow(kControls[row].name) << row;
        }
    }

    // Checks, in order: the control exists, its kind, its direct parent, its position, its size or
    // minimum size, its caption, whether it is hidden, whether it is enabled, and its check mark.
    // The first failing comparison ends the row.
    void everyControlStandsAsBuilt() {
        QFETCH(int, row);
        const ControlRow& expected = kControls[row];
        QWidget* control = expected.control(*form_);
        QVERIFY(control != nullptr);
        // On a mismatch the message shows the actual class name of the control.
        QVERIFY2(control->inherits(expected.kind), control->metaObject()->className());
        QCOMPARE(control->parentWidget(), expected.parent(*form_));
        QCOMPARE(control->pos(), QPoint(expected.x, expected.y));
        if (expected.width != kAuto) {
            // Fixed-size rows must match exactly, e.g. PreviewBox is 176×220.
            QCOMPARE(control->size(), QSize(expected.width, expected.height));
        } else {
            // The control must be at least as wide as its caption drawn in its own font. A label
            // reading "Сверху" passes only if its width is at least that text's horizontal
            // advance, and its height at least one text line.
            QVERIFY(control->width() >= control->fontMetrics().horizontalAdvance(captionOf(control)));
            QVERIFY(control->height() >= control->fontMetrics().height());
        }
        // Rows with nullptr, such as the editor path and caption edits, leave their text
        // unchecked.
        if (expected.caption != nullptr) {
            QCOMPARE(captionOf(control), QString::fromUtf8(expected.caption));
        }
        // isHidden is true only for a widget hidden explicitly. This works on the unshown window,
        // since children of an unshown parent are not reported as hidden.
        QCOMPARE(control->isHidden(), (expected.state & Hidden) != 0);
        // isEnabled turns false also when an ancestor is disabled, so a disabled group would fail
        // every row under it.
        QCOMPARE(control->isEnabled(), (expected.state & Disabled) == 0);
        // FromSettings rows skip the check mark, since the create handler's settings load sets it.
        if ((expected.state & FromSettings) == 0) {
            QCOMPARE(isChecked(control), (expected.state & Checked) != 0);
        }
    }

    void windowIsCentredFixedAndWithoutMaximise() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Siemens Glimra v1.12"));
        QCOMPARE(window_->size(), QSize(529, 271));
        // Equal minimum and maximum sizes fix the window's size, so it cannot be resized.
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QVERIFY(window_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The centre of the primary screen's available area, which leaves out space taken by
        // panels such as a taskbar.
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The frame's own size is known only once shown; centred on the window without it.
        QVERIFY((window_->frameGeometry().center() - screenCentre).manhattanLength() <= 6);
        // The pictures page must be the page first shown.
        QCOMPARE(form_->MainTabControl->currentWidget(), form_->PicturesPage);
        QCOMPARE(form_->MainTabControl->count(), 5);
        // The count is checked first, so this index-by-index loop over the five captions stays
        // within the tab bar.
        const QStringList tabs{"Картинки", "Иконки", "SIS", "Настройки", "Help"};
        for (int i = 0; i < tabs.size(); ++i) {
            QCOMPARE(form_->MainTabControl->tabText(i), tabs[i]);
        }
    }

    void messageBoxesBelongToTheWindowAndCarryItsCaption() {
        // Answers the next box with Ok instead of waiting for a user, and records each box's title
        // and text for the checks below.
        test_support::ScriptedInteraction scripted;
        scripted.answerBox(QMessageBox::Ok);
        QCOMPARE(form_->showMessage(QStringLiteral("Текст"), platform::ui::BoxIcon::Information), QMessageBox::Ok);
        QCOMPARE(scripted.boxes().size(), std::size_t{1});
        // The box takes the window's caption as its title, not a separate one.
        QCOMPARE(scripted.boxes()[0].title, QStringLiteral("Siemens Glimra v1.12"));
        QCOMPARE(scripted.boxes()[0].text, QStringLiteral("Текст"));
    }

    // Runs before the window is shown, so the timers must already be enabled by construction.
    void timersRunAtTheirIntervalsFromTheStart() {
        using namespace std::chrono_literals;
        // Three timers tick every 50 ms and the animation timer every 1000 ms.
        const std::pair<platform::ui::IntervalTimer*, std::chrono::milliseconds> timers[] = {
            {form_->PreviewTimer, 50ms}, {form_->IconsTimer, 50ms}, {form_->PicturesTimer, 50ms},
            {form_->AnimationTimer, 1000ms}};
        for (const auto& [timer, interval] : timers) {
            QVERIFY(timer->enabled());
            QCOMPARE(timer->interval(), interval);
        }
    }

    void theImageListHoldsTwoGlyphsOnWhite() {
        QCOMPARE(form_->ImageList1->count(), 2);
        QCOMPARE(form_->ImageList1->glyphSize(), QSize(11, 14));
        for (int glyph = 0; glyph < 2; ++glyph) {
            // Converted to ARGB32 so that qAlpha reads a real alpha channel whatever format the
            // pixmap stores.
            const QImage drawn = form_->ImageList1->glyph(glyph).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(drawn.size(), QSize(11, 14));
            // The top-left pixel belongs to the white background, which becomes fully transparent.
            QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);  // white is left out
            int shown = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    shown += qAlpha(drawn.pixel(x, y)) != 0 ? 1 : 0;
                }
            }
            // More than 10 of the 11×14 = 154 pixels must be opaque, so a blank or almost blank
            // glyph fails.
            QVERIFY(shown > 10);
        }
        // Compared as images, pixel by pixel: the apply button shows glyph 0 and the mask button
        // glyph 1.
        QCOMPARE(form_->ApplyStripButton->glyph().toImage(), form_->ImageList1->glyph(0).toImage());
        QCOMPARE(form_->MakeMaskButton->glyph().toImage(), form_->ImageList1->glyph(1).toImage());
    }

    // Shows the window so that isVisible reflects the views. Typed text and a check mark must
    // survive the swaps.
    void settingsViewsSwapInPlaceKeepingValues() {
        window_->show();
        form_->MainTabControl->setCurrentWidget(form_->SettingsPage);
        form_->Editor2Edit->setText(QStringLiteral("typed"));
        // Taken before any swap. The save button must end each round trip at this same geometry.
        const QRect saveAt = form_->SaveSettingsButton->geometry();
        // Three full round trips from the main view to the extra view and back.
        for (int swap = 0; swap < 3; ++swap) {
            QTest::mouseClick(form_->SettingsMoreButton, Qt::LeftButton);
            QVERIFY(form_->SettingsBackButton->isVisible());
            QVERIFY(!form_->SettingsMoreButton->isVisible());
            QVERIFY(form_->SideStripsGroup->isVisible() && form_->TopStripsCheck->isVisible());
            QVERIFY(!form_->CaptionsGroup->isVisible() && !form_->Editor1Edit->isVisible());
            // The back button takes exactly the place of the more button, 216,160 with size 81×25,
            // as the table also expects.
            QCOMPARE(form_->SettingsBackButton->geometry(), form_->SettingsMoreButton->geometry());
            // Toggles the check once per round.
            QTest::mouseClick(form_->TopStripsCheck, Qt::LeftButton);
            // Leaving the settings page and coming back must not reset the view that was chosen.
            form_->MainTabControl->setCurrentWidget(form_->SisPage);
            form_->MainTabControl->setCurrentWidget(form_->SettingsPage);
            QVERIFY(form_->SettingsBackButton->isVisible());  // the view stays across page switches
            QVERIFY(form_->SaveSettingsButton->isVisible());
            QTest::mouseClick(form_->SettingsBackButton, Qt::LeftButton);
            // Back in the main view, the caption edits show again and the extra view's controls
            // are hidden again.
            QVERIFY(form_->SettingsMoreButton->isVisible() && form_->Label3Edit->isVisible());
            QVERIFY(!form_->SideStripsGroup->isVisible() && !form_->DefFontEdit->isVisible());
            QVERIFY(form_->SaveSettingsButton->isVisible());
            QCOMPARE(form_->SaveSettingsButton->geometry(), saveAt);
        }
        QCOMPARE(form_->Editor2Edit->text(), QStringLiteral("typed"));
        // Three toggles from unchecked go on, off, on. This holds only if the settings in the
        // temporary folder leave the box unchecked at start.
        QVERIFY(form_->TopStripsCheck->isChecked());  // three clicks
    }

    void helpPageShowsTheHelpTextAgainAfterAbout() {
        window_->show();
        // The help panel stays empty until the help page is chosen, so its text is set by the page
        // switch.
        QVERIFY(form_->HelpPanel->text().isEmpty());
        // Both asset texts are normalised to "\n" line ends before comparing with the panel's
        // text.
        const QString help = QString::fromStdString(glimra::assets::helpText()).replace("\r\n", "\n");
        const QString banner = QString::fromStdString(glimra::assets::aboutBanner()).replace("\r\n", "\n");
        form_->MainTabControl->setCurrentWidget(form_->HelpPage);
        QCOMPARE(form_->HelpPanel->text(), help);
        QVERIFY(form_->CreatedByLabel->isHidden());
        // A second About click must keep the banner rather than toggle back to the help text.
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(form_->AboutButton, Qt::LeftButton);
            QCOMPARE(form_->HelpPanel->text(), banner);
            QVERIFY(form_->CreatedByLabel->isVisible());
            // The family is compared with what chosenFamily returns for the requested name, not
            // with the name itself.
            QCOMPARE(form_->HelpPanel->font().family(), platform::ui::chosenFamily(QStringLiteral("Lucida Console")));
        }
        // Switching to another page and back restores the help text, hides the label again and
        // returns the font.
        form_->MainTabControl->setCurrentWidget(form_->SisPage);
        form_->MainTabControl->setCurrentWidget(form_->HelpPage);
        QCOMPARE(form_->HelpPanel->text(), help);
        QVERIFY(form_->CreatedByLabel->isHidden());
        QCOMPARE(form_->HelpPanel->font().family(), platform::ui::chosenFamily(QStringLiteral("MS Sans Serif")));
    }

    // Radio buttons exclude each other only among siblings. The settings page's default buttons
    // and the scheme group's buttons have different parents, so a click in one set must leave the
    // other set alone.
    void radioGroupsAreIndependent() {
        window_->show();
        form_->MainTabControl->setCurrentWidget(form_->SettingsPage);
        QTest::mouseClick(form_->DefaultEditor2Radio, Qt::LeftButton);
        form_->MainTabControl->setCurrentWidget(form_->PicturesPage);
        QTest::mouseClick(form_->CityRadio, Qt::LeftButton);
        QVERIFY(form_->CityRadio->isChecked() && !form_->BlueSkyRadio->isChecked());
        QVERIFY(form_->DefaultEditor2Radio->isChecked());
        // The other two default buttons share the settings page as parent with
        // DefaultEditor2Radio, so clicking it unchecks them.
        QVERIFY(!form_->DefaultEditor1Radio->isChecked() && !form_->DefaultEditor3Radio->isChecked());
    }

private:
    // A member of the test object, so one folder serves all slots. Declared first, it is destroyed
    // after window_.
    test_support::TemporaryProgramFolder folder_;  // the settings and WINDIR of the test's own
    // Set by each init and cleared by each cleanup.
    TForm1* form_ = nullptr;
    // Owns the window built by each init, and deletes it in cleanup or when the test object is
    // destroyed.
    std::unique_ptr<glimra::GlimraWindow> window_;
};

// Creates the application object and runs every slot, with each data row, between init and
// cleanup.
QTEST_MAIN(WindowControlsTest)
#include "window_controls_test.moc"
