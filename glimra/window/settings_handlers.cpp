// Settings: their load at start, "Сохранить" on the "Настройки" page (also run at close), the
// editor and font browse buttons and the "Default" radio boxes.

#include "glimra/core/settings.h"
#include "glimra/window/file_filters.h"
#include "glimra/window/form1.h"
#include "glimra/window/open_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace glimra {
namespace {

// Programs here carry no ".exe", so the filter keeps its text and lists every file.
const QString kEditorProgramFilter = QStringLiteral("Executes (*.exe)|*");

// The editor, caption and radio arrays share one order, so index i of each belongs to editor i+1,
// and every loop below relies on that.
std::array<QLineEdit*, 3> editorFields(const TForm1& form) {
    return {form.Editor1Edit, form.Editor2Edit, form.Editor3Edit};
}

std::array<QLineEdit*, 3> captionFields(const TForm1& form) {
    return {form.Label1Edit, form.Label2Edit, form.Label3Edit};
}

std::array<QRadioButton*, 3> defaultRadios(const TForm1& form) {
    return {form.DefaultEditor1Radio, form.DefaultEditor2Radio, form.DefaultEditor3Radio};
}

void setPopupCaptions(TForm1& form, const std::array<std::string, 3>& captions) {
    for (int i = 0; i < 3; ++i) {
        form.EditorPopupItems[i]->setText(QString::fromStdString(captions[i]));
    }
}

// The default editor is the 1-based number of the checked radio, so the second radio gives 2; with
// none checked, the field keeps the initial value that Settings gives it.
Settings settingsOnThePage(const TForm1& form) {
    Settings settings;
    for (int i = 0; i < 3; ++i) {
        settings.editors[i] = editorFields(form)[i]->text().toStdString();
        settings.labels[i] = captionFields(form)[i]->text().toStdString();
        if (defaultRadios(form)[i]->isChecked()) {
            settings.defaultEditor = i + 1;
        }
    }
    settings.topStrips = form.TopStripsCheck->isChecked();
    settings.bottomStrips = form.BottomStripsCheck->isChecked();
    settings.separatePictures = form.SeparatePicturesCheck->isChecked();
    settings.defaultFont = form.DefFontEdit->text().toStdString();
    return settings;
}

// The chosen file's full path into the field; a cancelled dialog changes nothing.
void browseInto(TForm1& form, const QString& filter, QLineEdit* field) {
    form.OpenDialog->Filter = filter;
    if (form.OpenDialog->Execute()) {
        field->setText(form.OpenDialog->FileName);
    }
}

// An editor browse also re-arms the preview painter, even when the dialog is cancelled.
void browseEditor(TForm1& form, QLineEdit* field) {
    browseInto(form, kEditorProgramFilter, field);
    form.PreviewTimer->enable();
}

}  // namespace

// Fills the page from the settings file, copies the captions onto the popup items and makes the
// default editor current; FormCreate runs it.
void TForm1::LoadSettings() {
    const Settings settings = loadSettings(settingsFile());
    for (int i = 0; i < 3; ++i) {
        editorFields(*this)[i]->setText(QString::fromStdString(settings.editors[i]));
        captionFields(*this)[i]->setText(QString::fromStdString(settings.labels[i]));
    }
    setPopupCaptions(*this, settings.labels);
    // A default outside 1..3 checks no radio and leaves CurrentEditor unchanged; a default of 2
    // checks the second radio and takes Editor2Edit's text.
    if (settings.defaultEditor >= 1 && settings.defaultEditor <= 3) {
        const int chosen = settings.defaultEditor - 1;
        defaultRadios(*this)[chosen]->setChecked(true);
        // This line comes after the fields are filled above, so it reads the loaded path.
        CurrentEditor = editorFields(*this)[chosen]->text();
    }
    TopStripsCheck->setChecked(settings.topStrips);
    BottomStripsCheck->setChecked(settings.bottomStrips);
    SeparatePicturesCheck->setChecked(settings.separatePictures);
    DefFontEdit->setText(QString::fromStdString(settings.defaultFont));
}

// Writes the page to the settings file, then sets the popup captions from what is read back out of
// that file, not from the fields.
void TForm1::SaveSettingsClick(QObject*) {
    const std::filesystem::path file = settingsFile();
    saveSettings(file, settingsOnThePage(*this));
    setPopupCaptions(*this, readPopupCaptions(file));
}

void TForm1::BrowseEditor1Click(QObject*) { browseEditor(*this, Editor1Edit); }

void TForm1::BrowseEditor2Click(QObject*) { browseEditor(*this, Editor2Edit); }

void TForm1::BrowseEditor3Click(QObject*) { browseEditor(*this, Editor3Edit); }

// The font browse leaves the painters alone, unlike the editor browses.
void TForm1::BrowseDefaultFontClick(QObject*) { browseInto(*this, kFontFilter, DefFontEdit); }

// The field's text is taken at the moment of the click; editing the field later doesn't change
// CurrentEditor until a radio is clicked again or the settings are loaded.
void TForm1::DefaultEditor1Click(QObject*) { CurrentEditor = Editor1Edit->text(); }

void TForm1::DefaultEditor2Click(QObject*) { CurrentEditor = Editor2Edit->text(); }

void TForm1::DefaultEditor3Click(QObject*) { CurrentEditor = Editor3Edit->text(); }

}  // namespace glimra
