/*
 * Switches the settings page between its two control sets, and fills the help panel with the about
 * banner or the help text. More hides the first view's controls and shows the second's, and Back
 * does the reverse. Each help call also sets the panel's font and whether the creator label shows.
 */
#include "glimra/window/form1.h"
#include "glimra/window/look.h"
#include "glimra/window/settings_views.h"
#include "assets/glimra/glimra_assets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace glimra {
namespace {

void setVisible(const std::vector<QWidget*>& controls, bool visible) {
    for (QWidget* control : controls) {
        control->setVisible(visible);
    }
}

// The panel draws one line per line break; Qt's label breaks lines at LF alone.
void showOnHelpPanel(TForm1& form, const std::string& text, const QString& face, int height, bool createdBy) {
    form.CreatedByLabel->setVisible(createdBy);
    form.HelpPanel->setFont(look::font(face, height));
    // Turning each CRLF into LF keeps one shown line per line break; a lone CR is left as it is.
    form.HelpPanel->setText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace

std::vector<QWidget*> firstSettingsView(const TForm1& form) {
    return {form.EditorsLabel,        form.Editor1Edit,         form.Editor2Edit,         form.Editor3Edit,
            form.BrowseEditor1Button, form.BrowseEditor2Button, form.BrowseEditor3Button, form.DefaultEditor1Radio,
            form.DefaultEditor2Radio, form.DefaultEditor3Radio, form.CaptionsGroup,       form.SettingsMoreButton};
}

std::vector<QWidget*> secondSettingsView(const TForm1& form) {
    return {form.SideStripsGroup, form.SeparatePicturesCheck, form.SettingsBackButton,
            form.DefFontEdit,     form.DefFontLabel,          form.BrowseDefaultFontButton};
}

void TForm1::SettingsMoreClick(QObject*) {
    setVisible(firstSettingsView(*this), false);
    setVisible(secondSettingsView(*this), true);
}

void TForm1::SettingsBackClick(QObject*) {
    setVisible(firstSettingsView(*this), true);
    setVisible(secondSettingsView(*this), false);
}

void TForm1::AboutClick(QObject*) { showOnHelpPanel(*this, assets::aboutBanner(), look::kLucidaConsole, 5, true); }

// A 10-pixel sans-serif cell is raised by look::font to that face's 13-pixel minimum, which gives
// 11 after the 0.85 scale.
void TForm1::HelpPageShow(QObject*) { showOnHelpPanel(*this, assets::helpText(), look::kSansSerif, 10, false); }

}  // namespace glimra
