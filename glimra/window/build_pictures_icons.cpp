/*
 * Builds the controls of the pictures and icons pages: labels, picture boxes sized to their
 * thumbnails, the load and save button groups, and the colour scheme radios. Each control is made
 * with its parent and place and kept in a TForm1 field. Each picture box is handed the form's
 * EditorPopup.
 */
#include "glimra/window/build_pages.h"
#include "glimra/window/controls.h"
#include "glimra/window/form1.h"
#include "glimra/window/image_list.h"
#include "glimra/window/image_show.h"
#include "glimra/window/look.h"
#include "glimra/window/tab_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace glimra {
namespace {

QLabel* tinyLabel(QWidget* page, const QString& caption, int x, int y) {
    QLabel* created = controls::label(page, caption, x, y);
    look::setFontHeight(created, look::kSansSerif, 1);
    // Fitted after the font is set, so the size follows the height-1 sans-serif font.
    controls::fitToCaption(created);
    return created;
}

ImageShow* imageShow(TForm1& form, int glyph, int x, int y, int width, int height) {
    // The picture is entry glyph of ImageList1, so ImageList1 must exist before this page is
    // built.
    auto* shown = new ImageShow(form.PicturesPage, form.ImageList1->glyph(glyph));
    shown->setGeometry(x, y, width, height);
    shown->setCursor(Qt::PointingHandCursor);
    return shown;
}

// Every scheme radio sits at y 15 with height 12 inside its group; only x, caption and width vary.
QRadioButton* schemeRadio(QWidget* group, const QString& caption, int x, int width) {
    QRadioButton* created = controls::radio(group, caption, x, 15, width, 12);
    look::setFontHeight(created, look::kSansSerif, 8);
    return created;
}

void verdana12(QWidget* control) { control->setFont(look::font(look::kVerdana, 12)); }

}  // namespace

void buildPicturesPage(TForm1& form) {
    QWidget* page = form.PicturesPage;
    QMenu* popup = form.EditorPopup;
    // Each label's y matches a box: 8 for the status strip, 24 for the splash top and 40 for the
    // no-signal mask. All three labels sit at x 192, right of those boxes.
    form.NoSignalMaskLabel = tinyLabel(page, QStringLiteral("Маска для 'No Signal'"), 192, 40);
    form.DesktopTopLabel = tinyLabel(page, QStringLiteral("Верхушка десктопа"), 192, 8);
    form.SplashTopLabel = tinyLabel(page, QStringLiteral("Верхушка загрузки"), 192, 24);
    // These five boxes keep the sizes of the PicturesPageBitmaps bitmaps: 176 x 12 twice, 192 x
    // 12, 44 x 12 and 32 x 12. Each thumbnail therefore shows at its real size.
    form.StatusStripBox = controls::pictureBox(page, 2, 8, 176, 12, popup);
    form.SplashTopBox = controls::pictureBox(page, 2, 24, 176, 12, popup);
    // x 179 puts it just past the status strip box, which starts at x 2 and is 176 wide.
    form.ApplyStripButton = imageShow(form, 0, 179, 8, 11, 14);
    form.MakeMaskButton = imageShow(form, 1, 180, 40, 11, 13);
    form.SignalStripBox = controls::pictureBox(page, 2, 56, 192, 12, popup);
    form.BatteryBox = controls::pictureBox(page, 248, 56, 44, 12, popup);
    form.NoSignalMaskBox = controls::pictureBox(page, 146, 40, 32, 12, popup);

    // Both groups hold four buttons at x 8, 78, 147 and 217. They are created in an order that
    // differs from their left-to-right order.
    form.LoadPartsGroup = controls::group(page, QStringLiteral("Загрузить"), 8, 104, 289, 57);
    form.LoadEidPicButton = controls::button(form.LoadPartsGroup, QStringLiteral("EidPic"), 8, 24);
    form.LoadAvkonButton = controls::button(form.LoadPartsGroup, QStringLiteral("Avkon"), 147, 24);
    form.LoadAvkonExButton = controls::button(form.LoadPartsGroup, QStringLiteral("AvkonEx"), 217, 24);
    form.LoadBackGrButton = controls::button(form.LoadPartsGroup, QStringLiteral("BackGr"), 78, 24);

    form.SavePartsGroup = controls::group(page, QStringLiteral("Сохранить"), 7, 160, 289, 57);
    form.SaveEidPicButton = controls::button(form.SavePartsGroup, QStringLiteral("EidPic"), 8, 24);
    form.SaveAvkonButton = controls::button(form.SavePartsGroup, QStringLiteral("Avkon"), 147, 24);
    form.SaveAvkonExButton = controls::button(form.SavePartsGroup, QStringLiteral("AvkonEx"), 217, 24);
    form.SaveBackGrButton = controls::button(form.SavePartsGroup, QStringLiteral("BackGr"), 78, 24);

    form.SchemeGroup = controls::group(page, QStringLiteral("Цветовая схема"), 8, 72, 289, 33);
    // As sibling radio buttons in SchemeGroup, the four are auto-exclusive in Qt, so checking one
    // clears the others.
    form.BlueSkyRadio = schemeRadio(form.SchemeGroup, QStringLiteral("Blue Sky"), 6, 64);
    form.BeachRadio = schemeRadio(form.SchemeGroup, QStringLiteral("Beach"), 88, 51);
    form.CityRadio = schemeRadio(form.SchemeGroup, QStringLiteral("City"), 160, 37);
    form.MagentaRadio = schemeRadio(form.SchemeGroup, QStringLiteral("Magenta"), 217, 62);
    form.BlueSkyRadio->setChecked(true);  // the first radio box of a parent is selected when built
}

void buildIconsPage(TForm1& form) {
    QWidget* page = form.IconsPage;
    QMenu* popup = form.EditorPopup;
    form.StdFoldersLabel = controls::label(page, QStringLiteral("Стандартные папки"), 9, 209);
    // The Verdana 12 font is set before fitToCaption so the label is sized for it;
    // FolderNamesLabel follows the same order.
    verdana12(form.StdFoldersLabel);
    controls::fitToCaption(form.StdFoldersLabel);
    // The three standard icon boxes are children of the page, below MenuFoldersGroup, not of the
    // group.
    form.StdIcon138Box = controls::pictureBox(page, 64, 165, 44, 44, popup);
    form.StdIcon136Box = controls::pictureBox(page, 10, 173, 42, 29, popup);

    form.MenuFoldersGroup = controls::group(page, QStringLiteral("Menu Folders"), 0, 0, 305, 153);
    look::setBackground(form.MenuFoldersGroup, look::buttonFace());
    // The runs of spaces are part of the caption, and fitToCaption measures them too.
    form.FolderNamesLabel = controls::label(form.MenuFoldersGroup,
                                            QStringLiteral("Камера Органайз Музыка  Игры    Прочее   Настр."), 10, 101);
    verdana12(form.FolderNamesLabel);
    controls::fitToCaption(form.FolderNamesLabel);
    form.LoadMenuFoldersButton = controls::button(form.MenuFoldersGroup, QStringLiteral("Загрузить"), 12, 120);
    look::setFontHeight(form.LoadMenuFoldersButton, look::kSansSerif, 12);
    form.SaveMenuFoldersButton = controls::button(form.MenuFoldersGroup, QStringLiteral("Сохранить"), 84, 120);
    look::setFontHeight(form.SaveMenuFoldersButton, look::kSansSerif, 12);
    // The boxes are 252 x 29 and 264 x 44, at y 16 and 56, above the names label at y 101.
    form.SmallFoldersBox = controls::pictureBox(form.MenuFoldersGroup, 8, 16, 252, 29, popup);
    form.LargeFoldersBox = controls::pictureBox(form.MenuFoldersGroup, 8, 56, 264, 44, popup);
    form.StdIcon202Box = controls::pictureBox(page, 120, 167, 30, controls::kPaintBoxSide, popup);
}

}  // namespace glimra
