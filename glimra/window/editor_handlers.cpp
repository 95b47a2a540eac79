// Colour schemes and outside editors: the picture boxes' mouse-down handlers, the popup items, the
// scheme radios and the two image buttons.

#include "glimra/core/picture_click_map.h"
#include "glimra/core/preview.h"
#include "glimra/core/scheme_files.h"
#include "glimra/core/status_strip.h"
#include "glimra/core/work_folder_names.h"
#include "glimra/window/form1.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/qt/editor_launch.h"

#include <QCheckBox>
#include <QLineEdit>

#include <string>

namespace glimra {
namespace {

// What a press of the left or the middle button does with the picked file; the right button remembers
// it for the popup (the preview only while the file exists, else it forgets).
enum class ClickRule {
    Launch,
    RememberThenLaunch,
    LaunchThenRemember,
    LaunchIfThereElseRemember,  // the status strip
    LaunchIfThere,              // the preview
};

// The command line is the editor command, a blank and the quoted path. The path goes on as an
// argument of its own, so no character in it can change what runs; an editor that cannot start is not
// reported.
void launchEditor(const QString& editorCommand, const std::filesystem::path& file) {
    platform::ui::launchEditor(editorCommand.toStdString(), file);
}

// The left, middle and right buttons; a mouse's side buttons pick nothing.
bool picksAPicture(const TForm1::MouseDown& mouse) {
    return mouse.button == Qt::LeftButton || mouse.button == Qt::MiddleButton || mouse.button == Qt::RightButton;
}

void pictureMouseDown(TForm1& form, const TForm1::MouseDown& mouse, const std::string& relativeName,
                      ClickRule rule) {
    if (!picksAPicture(mouse)) return;
    const std::filesystem::path file = platform::resolveIgnoringCase(form.Work.file(relativeName));
    const auto remember = [&] { form.SelectedFile = file; };
    const auto launch = [&] { launchEditor(form.CurrentEditor, file); };
    if (mouse.button == Qt::RightButton) {
        if (rule != ClickRule::LaunchIfThere) remember();
        else if (platform::fileExists(file)) remember();
        else form.SelectedFile.clear();
        return;
    }
    switch (rule) {
    case ClickRule::Launch:
        launch();
        break;
    case ClickRule::RememberThenLaunch:
        remember();
        launch();
        break;
    case ClickRule::LaunchThenRemember:
        launch();
        remember();
        break;
    case ClickRule::LaunchIfThereElseRemember:
        if (platform::fileExists(file)) launch();
        else remember();
        break;
    case ClickRule::LaunchIfThere:
        if (platform::fileExists(file)) launch();
        break;
    }
}

// The standard icons the boxes show, in "Avkon".
constexpr int kStdIcon138 = 138;
constexpr int kStdIcon136 = 136;
constexpr int kStdIcon202 = 202;

std::string avkonBitmap(int index) { return indexedBitmapName(kAvkonFolder, index); }

// Without separate pictures the current desktop top, edits and all, goes to every scheme. The cleared
// flag makes the page painter rebuild the new scheme's strip copy, so an unapplied strip edit is dropped.
void chooseScheme(TForm1& form, char digit) {
    form.StripEdited = 0;
    if (!form.SeparatePicturesCheck->isChecked()) carryDesktopTop(form.Work, form.SchemeDigit);
    form.SchemeDigit = digit;
    form.PicturesTimer->enable();
    form.PreviewTimer->enable();
}

}  // namespace

void TForm1::PreviewMouseDown(QObject*, const MouseDown& mouse) {
    pictureMouseDown(*this, mouse, previewPictureAt(mouse.y, SchemeDigit), ClickRule::LaunchIfThere);
}

void TForm1::StatusStripMouseDown(QObject*, const MouseDown& mouse) {
    if (picksAPicture(mouse)) StripEdited = 1;
    pictureMouseDown(*this, mouse, statusStripName(SchemeDigit), ClickRule::LaunchIfThereElseRemember);
}

void TForm1::SplashTopMouseDown(QObject*, const MouseDown& mouse) {
    pictureMouseDown(*this, mouse, std::string(kSplashTopBmp), ClickRule::Launch);
}

void TForm1::SignalStripMouseDown(QObject*, const MouseDown& mouse) {
    pictureMouseDown(*this, mouse, signalIconAt(mouse.x), ClickRule::Launch);
}

void TForm1::BatteryMouseDown(QObject*, const MouseDown& mouse) {
    pictureMouseDown(*this, mouse, avkonBitmap(kBatteryIcon), ClickRule::Launch);
}

void TForm1::NoSignalMaskMouseDown(QObject*, const MouseDown& mouse) {
    pictureMouseDown(*this, mouse, indexedBitmapName(kSignalFolder, kNoSignalMaskIcon), ClickRule::Launch);
}

void TForm1::SmallFolderIconsMouseDown(QObject*, const MouseDown& mouse) {
    pictureMouseDown(*this, mouse, smallFolderIconAt(mouse.x), ClickRule::RememberThenLaunch);
}

void TForm1::LargeFolderIconsMouseDown(QObject*, const MouseDown& mouse) {
    pictureMouseDown(*this, mouse, largeFolderIconAt(mouse.x), ClickRule::RememberThenLaunch);
}

void TForm1::StdIcon138MouseDown(QObject*, const MouseDown& mouse) {
    pictureMouseDown(*this, mouse, avkonBitmap(kStdIcon138), ClickRule::LaunchThenRemember);
}

void TForm1::StdIcon136MouseDown(QObject*, const MouseDown& mouse) {
    pictureMouseDown(*this, mouse, avkonBitmap(kStdIcon136), ClickRule::LaunchThenRemember);
}

void TForm1::StdIcon202MouseDown(QObject*, const MouseDown& mouse) {
    pictureMouseDown(*this, mouse, avkonBitmap(kStdIcon202), ClickRule::LaunchThenRemember);
}

// The items take what the settings page's boxes hold now, typed or saved.
void TForm1::EditWithEditor1Click(QObject*) { launchEditor(Editor1Edit->text(), SelectedFile); }

void TForm1::EditWithEditor2Click(QObject*) { launchEditor(Editor2Edit->text(), SelectedFile); }

void TForm1::EditWithEditor3Click(QObject*) { launchEditor(Editor3Edit->text(), SelectedFile); }

void TForm1::SchemeBlueSkyClick(QObject*) { chooseScheme(*this, kSchemeDigits[0]); }

void TForm1::SchemeBeachClick(QObject*) { chooseScheme(*this, kSchemeDigits[1]); }

void TForm1::SchemeCityClick(QObject*) { chooseScheme(*this, kSchemeDigits[2]); }

void TForm1::SchemeMagentaClick(QObject*) { chooseScheme(*this, kSchemeDigits[3]); }

// StripEdited stays set, so the page goes on showing the strip file.
void TForm1::ApplyStatusStripClick(QObject*) {
    applyStatusStrip(Work, SchemeDigit);
    PreviewTimer->enable();
}

void TForm1::MakeNoSignalMaskClick(QObject*) { makeNoSignalMask(Work); }

}  // namespace glimra
