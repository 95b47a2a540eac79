/*
 * Builds the controls of the SIS, settings and help pages, each kept in a TForm1 field. On the SIS
 * page, the greeting memo starts with a default install notice, and the progress bar runs from 0
 * to 100 for the build's percent callback. The settings page makes both of its views and hides the
 * second. The help page is a plain-text panel with a hidden signature label and a flat About
 * button below it.
 */
#include "glimra/window/build_pages.h"
#include "glimra/window/controls.h"
#include "glimra/window/form1.h"
#include "glimra/window/look.h"
#include "glimra/window/settings_views.h"
#include "glimra/window/tab_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace glimra {
namespace {

// The install notice offered when the window is built; each line ends with a line break.
const QString kDefaultGreeting = QStringLiteral(
    "Theme created with:\n"
    "Program: Glimra\n"
    "Theme creator: -\n"
    "------------------------------------\n"
    "!!!  After installing restart  !!!\n"
    "!!!             your phone           !!!\n");

QLineEdit* purpleEdit(QWidget* parent, int x, int y, int width) {
    QLineEdit* created = controls::edit(parent, x, y, width);
    look::setFontColour(created, look::kPurple);
    return created;
}

QRadioButton* defaultRadio(QWidget* page, int y) {
    // Every Default radio sits at x 224 on the page itself, so the three are siblings and Qt keeps
    // only one of them checked.
    QRadioButton* created = controls::radio(page, QStringLiteral("Default"), 224, y);
    look::setFontColour(created, look::kPurple);
    return created;
}

}  // namespace

void buildSisPage(TForm1& form) {
    QWidget* page = form.SisPage;
    form.GreetingLabel = controls::label(page, QStringLiteral("Текст приветствия"), 0, 0);
    form.ThemeNameLabel = controls::label(page, QStringLiteral("Название темы"), 2, 105);
    form.FileNameLabel = controls::label(page, QStringLiteral("Имя файла темы"), 2, 145);
    // Starts empty; LoadFontClick sets its text once a font file has been copied into the build
    // folder.
    form.FontStatusLabel = new QLabel(page);
    form.FontStatusLabel->setTextFormat(Qt::PlainText);
    form.FontStatusLabel->setGeometry(205, 147, 96, 14);
    form.FontStatusLabel->setAlignment(Qt::AlignCenter);
    look::setFontHeight(form.FontStatusLabel, look::kSansSerif, 10);
    // x 1 with width 192 gives a right edge of 193. FileNameEdit (2 + 191) and the memo (0 + 193)
    // end at the same edge.
    form.ThemeNameEdit = controls::edit(page, 1, 122, 192);

    form.GreetingMemo = new QPlainTextEdit(page);
    form.GreetingMemo->setGeometry(0, 17, 193, 88);
    look::setFontHeight(form.GreetingMemo, look::kSansSerif, 8);
    // Lines wrap at the memo's width, so the horizontal scroll bar is switched off while the
    // vertical one stays on.
    form.GreetingMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    form.GreetingMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form.GreetingMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // BuildClick reads this back as raw text, which keeps no-break spaces and turns paragraph and
    // line separators into '\n'.
    form.GreetingMemo->setPlainText(kDefaultGreeting);

    form.FileNameEdit = controls::edit(page, 2, 166, 191);
    form.BuildButton = controls::button(page, QStringLiteral("Build"), 204, 165, 99, 24);
    form.BuildProgressBar = new QProgressBar(page);
    form.BuildProgressBar->setGeometry(2, 198, 301, 18);
    // The 0 to 100 range matches the percent that buildThemePackage reports. ProgressBackToZero
    // sets the bar back to 0 when BuildClick ends.
    form.BuildProgressBar->setRange(0, 100);
    form.BuildProgressBar->setValue(0);
    form.BuildProgressBar->setTextVisible(false);
    form.LoadFontButton = controls::button(page, QStringLiteral("Загр. шрифт"), 204, 121, 99, 24);
    form.LoadMenuAifButton = controls::button(page, QStringLiteral("Загр. xxMenu"), 205, 17, 99, 24);
    form.LoadAppAifButton = controls::button(page, QStringLiteral("Загр. xxApp"), 205, 48, 99, 24);
    form.LoadThemeButton = controls::button(page, QStringLiteral("Загр. тему"), 205, 80, 99, 24);
    form.LoadThemeButton->setEnabled(false);
}

void buildSettingsPage(TForm1& form) {
    QWidget* page = form.SettingsPage;
    form.DefFontLabel = controls::label(page, QStringLiteral("Автоматически загружать шрифт"), 8, 146);
    look::setFontHeight(form.DefFontLabel, look::kSansSerif, 7);
    controls::fitToCaption(form.DefFontLabel);
    form.EditorsLabel = controls::label(page, QStringLiteral("Внешние редакторы"), 8, 6);
    form.Editor1Edit = purpleEdit(page, 8, 24, 185);
    form.Editor2Edit = purpleEdit(page, 8, 48, 185);
    form.Editor3Edit = purpleEdit(page, 8, 72, 185);
    // Created first of the three Default radios. Its y of 72 pairs it with Editor3Edit, as 48 and
    // 24 pair the other two radios with their edits.
    form.DefaultEditor3Radio = defaultRadio(page, 72);
    form.DefaultEditor3Radio->setChecked(true);  // the first radio box of a parent is selected when built
    form.DefaultEditor2Radio = defaultRadio(page, 48);
    form.DefFontEdit = controls::edit(page, 8, 162, 177);
    form.DefaultEditor1Radio = defaultRadio(page, 24);
    // The browse buttons at x 194 follow the edits' rows, at y 23, 48 and 72.
    form.BrowseEditor1Button = controls::boldButton(page, QStringLiteral("..."), 194, 23, 25, 23);
    form.BrowseEditor3Button = controls::boldButton(page, QStringLiteral("..."), 194, 72, 25, 22);
    form.BrowseEditor2Button = controls::boldButton(page, QStringLiteral("..."), 194, 48, 25, 22);
    form.SaveSettingsButton = controls::button(page, QStringLiteral("Сохранить"), 216, 192, 81, 25);
    form.CaptionsGroup = controls::group(page, QStringLiteral("Подписи"), 8, 120, 185, 97);
    form.Label1Edit = purpleEdit(form.CaptionsGroup, 8, 19, 167);
    form.Label3Edit = purpleEdit(form.CaptionsGroup, 8, 67, 167);
    form.Label2Edit = purpleEdit(form.CaptionsGroup, 8, 43, 167);
    // More and Back share one place, 216, 160, at 81 x 25. Which of the two is seen at first
    // depends on what secondSettingsView lists.
    form.SettingsMoreButton = controls::button(page, QStringLiteral("Еще ->"), 216, 160, 81, 25);
    form.SettingsBackButton = controls::button(page, QStringLiteral("<- Назад"), 216, 160, 81, 25);
    form.SideStripsGroup = controls::group(page, QStringLiteral("Боковые полоски"), 8, 8, 145, 89);
    form.TopStripsCheck = controls::check(form.SideStripsGroup, QStringLiteral("Сверху"), 16, 24);
    form.BottomStripsCheck = controls::check(form.SideStripsGroup, QStringLiteral("Снизу"), 16, 56);
    form.SeparatePicturesCheck = controls::check(page, QStringLiteral("Разные картинки для EidPic"), 8, 104);
    form.BrowseDefaultFontButton = controls::boldButton(page, QStringLiteral("..."), 186, 162, 25, 22);

    // Runs after every control exists, so the widgets of the second view are hidden from the
    // start.
    for (QWidget* second : secondSettingsView(form)) {
        second->hide();
    }
}

void buildHelpPage(TForm1& form) {
    QWidget* page = form.HelpPage;
    form.HelpPanel = new QLabel(page);
    // The panel is 300 x 190. The About button below it, at y 194, has the same width of 300.
    form.HelpPanel->setGeometry(0, 0, 300, 190);
    form.HelpPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    form.HelpPanel->setTextFormat(Qt::PlainText);
    form.HelpPanel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Together with the plain-text format, the help text keeps its lines as written, in the
    // height-5 Lucida Console font.
    form.HelpPanel->setWordWrap(false);
    form.HelpPanel->setFont(look::font(look::kLucidaConsole, 5));

    // A child of HelpPanel, so x 103 and y 7 count from the panel's corner. It is built hidden.
    form.CreatedByLabel = controls::label(form.HelpPanel, QStringLiteral("Created by"), 103, 7);
    QFont signature = look::font(look::kComicSans, 25);
    signature.setUnderline(true);
    form.CreatedByLabel->setFont(signature);
    form.CreatedByLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Fitted after the underlined Comic Sans font is set, so the label's size matches that font.
    controls::fitToCaption(form.CreatedByLabel);
    form.CreatedByLabel->hide();

    form.AboutButton = controls::button(page, QStringLiteral("About"), 0, 194, 300, 26);
    form.AboutButton->setFlat(true);
}

}  // namespace glimra
