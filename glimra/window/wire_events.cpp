/*
 * Connects the window's controls to TForm1's handler methods: paint boxes to mouse-down handlers,
 * buttons and radio buttons to click handlers, tab pages to show handlers, one page to a
 * background-erase handler, and the file-name edit to a key-press handler. Each table pairs a
 * control with a member-function pointer, and the small onX helpers turn each pair into a callback
 * that calls that member with the control as sender. Every callback is passed through stoppable
 * together with form.Window before it is attached. The lambdas capture the form by reference, so
 * the form must outlive every control wired here.
 */
#include "glimra/window/build_pages.h"
#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/image_show.h"
#include "glimra/window/runtime_stop_box.h"
#include "glimra/window/tab_page.h"
#include "glimra/window/typed_character_filter.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace glimra {
namespace {

using Click = void (TForm1::*)(QObject*);
using MouseDownHandler = void (TForm1::*)(QObject*, const platform::ui::MouseDown&);

// form.Window is the connection's context object, so Qt drops the connection when that window is
// destroyed.
void onClick(TForm1& form, QAbstractButton* control, Click handler) {
    QObject::connect(control, &QAbstractButton::clicked, form.Window,
                     stoppable(form.Window, [&form, control, handler] { (form.*handler)(control); }));
}

// ImageShow takes its callback through setOnClick rather than a signal; overload resolution on the
// pointer type picks this version.
void onClick(TForm1& form, ImageShow* control, Click handler) {
    control->setOnClick(stoppable(form.Window, [&form, control, handler] { (form.*handler)(control); }));
}

// The mouse details from the paint box are passed on unchanged, after the box as sender.
void onMouseDown(TForm1& form, platform::ui::PaintBox* box, MouseDownHandler handler) {
    box->setOnMouseDown(stoppable(form.Window, [&form, box, handler](const platform::ui::MouseDown& mouse) {
        (form.*handler)(box, mouse);
    }));
}

void onShow(TForm1& form, TabPage* page, Click handler) {
    page->setOnShow(stoppable(form.Window, [&form, page, handler] { (form.*handler)(page); }));
}

}  // namespace

void wireEvents(TForm1& form) {
    // Adding a paint box means one entry here plus its TForm1 method.
    const std::pair<platform::ui::PaintBox*, MouseDownHandler> boxes[] = {
        {form.PreviewBox, &TForm1::PreviewMouseDown},
        {form.StatusStripBox, &TForm1::StatusStripMouseDown},
        {form.SplashTopBox, &TForm1::SplashTopMouseDown},
        {form.SignalStripBox, &TForm1::SignalStripMouseDown},
        {form.BatteryBox, &TForm1::BatteryMouseDown},
        {form.NoSignalMaskBox, &TForm1::NoSignalMaskMouseDown},
        {form.StdIcon138Box, &TForm1::StdIcon138MouseDown},
        {form.StdIcon136Box, &TForm1::StdIcon136MouseDown},
        {form.SmallFoldersBox, &TForm1::SmallFolderIconsMouseDown},
        {form.LargeFoldersBox, &TForm1::LargeFolderIconsMouseDown},
        {form.StdIcon202Box, &TForm1::StdIcon202MouseDown},
    };
    for (const auto& [box, handler] : boxes) {
        onMouseDown(form, box, handler);
    }

    // The radio buttons belong in this table because they are QAbstractButtons and react to
    // clicked like the push buttons.
    const std::pair<QAbstractButton*, Click> buttons[] = {
        {form.LoadPictureButton, &TForm1::LoadPictureClick},
        {form.LoadEidPicButton, &TForm1::LoadEidPicClick},
        {form.LoadAvkonButton, &TForm1::LoadAvkonClick},
        {form.LoadAvkonExButton, &TForm1::LoadAvkonExClick},
        {form.LoadBackGrButton, &TForm1::LoadBackgroundClick},
        {form.SaveEidPicButton, &TForm1::SaveEidPicClick},
        {form.SaveAvkonButton, &TForm1::SaveAvkonClick},
        {form.SaveAvkonExButton, &TForm1::SaveAvkonExClick},
        {form.SaveBackGrButton, &TForm1::SaveBackgroundClick},
        {form.BlueSkyRadio, &TForm1::SchemeBlueSkyClick},
        {form.BeachRadio, &TForm1::SchemeBeachClick},
        {form.CityRadio, &TForm1::SchemeCityClick},
        {form.MagentaRadio, &TForm1::SchemeMagentaClick},
        {form.LoadMenuFoldersButton, &TForm1::LoadMenuFoldersClick},
        {form.SaveMenuFoldersButton, &TForm1::SaveMenuFoldersClick},
        {form.BuildButton, &TForm1::BuildClick},
        {form.LoadFontButton, &TForm1::LoadFontClick},
        {form.LoadMenuAifButton, &TForm1::LoadMenuAifClick},
        {form.LoadAppAifButton, &TForm1::LoadAppCtrlAifClick},
        {form.LoadThemeButton, &TForm1::LoadThemeClick},
        {form.DefaultEditor3Radio, &TForm1::DefaultEditor3Click},
        {form.DefaultEditor2Radio, &TForm1::DefaultEditor2Click},
        {form.DefaultEditor1Radio, &TForm1::DefaultEditor1Click},
        {form.BrowseEditor1Button, &TForm1::BrowseEditor1Click},
        {form.BrowseEditor3Button, &TForm1::BrowseEditor3Click},
        {form.BrowseEditor2Button, &TForm1::BrowseEditor2Click},
        {form.SaveSettingsButton, &TForm1::SaveSettingsClick},
        {form.SettingsMoreButton, &TForm1::SettingsMoreClick},
        {form.SettingsBackButton, &TForm1::SettingsBackClick},
        {form.BrowseDefaultFontButton, &TForm1::BrowseDefaultFontClick},
        {form.AboutButton, &TForm1::AboutClick},
    };
    for (const auto& [button, handler] : buttons) {
        onClick(form, button, handler);
    }
    // These two are wired outside the table; their declared type picks the onClick overload.
    onClick(form, form.ApplyStripButton, &TForm1::ApplyStatusStripClick);
    onClick(form, form.MakeMaskButton, &TForm1::MakeNoSignalMaskClick);

    onShow(form, form.PicturesPage, &TForm1::PicturesPageShow);
    onShow(form, form.IconsPage, &TForm1::IconsPageShow);
    onShow(form, form.HelpPage, &TForm1::HelpPageShow);
    // The erase callback gets the painter for the page background and calls the handler with
    // SisPage as sender.
    form.SisPage->setOnEraseBackground(
        stoppable(form.Window, [&form](QPainter& dc) { form.SisPageEraseBackground(form.SisPage, dc); }));
    // The filter's constructor makes FileNameEdit its QObject parent, so the edit owns and deletes
    // it and the bare new is not left unowned.
    new TypedCharacterFilter(form.FileNameEdit,
                             stoppable(form.Window, [&form](char32_t& key, Qt::KeyboardModifiers shift) {
                                 // The handler may change key in place or set it to 0 to keep the
                                 // character out of the edit.
                                 form.FileNameKeyPress(form.FileNameEdit, key, shift);
                             }));
}

}  // namespace glimra
