/*
 * Walks every descendant widget of a window and reports each text wider or taller than the box its
 * widget's style gives it, as one readable row. roomOf picks the text and the box by kind of
 * control, while tab bars are checked tab by tab. The space a text needs is its advance across and
 * its ink height. missingFaceReport checks that the UI face is both the chosen family and the one
 * drawn.
 */
#include "support/text_fit.h"

#include "platform/qt/ui_font.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

#include <optional>

namespace test_support {
namespace {

constexpr int kLineEditTextMargin = 2;  // the blank QLineEdit keeps on each side of its text

struct Room {
    QString text;
    QRect box;  // where the control's style lets the text go, in the control's pixels
};

// The text's own extent: its advance across, and its ink from the top of the tallest glyph to the foot
// of the lowest (a face's full line height may exceed a box the text itself fits).
QSize textExtent(const QFontMetrics& metrics, const QString& text) {
    return {metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).height()};
}

QString describe(const QWidget* control) {
    // The object name, or else the class name, plus the nearest enclosing group's title, so rows
    // can be told apart.
    QString name = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                    : control->objectName();
    for (const QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(parent)) {
            name += QStringLiteral(" in group “%1”").arg(group->title());
            break;
        }
    }
    return name;
}

std::optional<Room> buttonRoom(const QAbstractButton* button) {
    QStyleOptionButton option;
    // initFrom fills in the widget's rect, state and font metrics, which subElementRect works
    // from.
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    // Radio and check buttons each have their own contents element; a button of any other kind
    // that is not a push button gets no check.
    if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (!qobject_cast<const QPushButton*>(button))
        return std::nullopt;  // tool buttons show glyphs
    return Room{button->text(), button->style()->subElementRect(contents, &option, button)};
}

Room groupRoom(const QGroupBox* group) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // A caption reaching past the group's edge is cut there.
    return {group->title(), label.intersected(group->rect())};
}

Room lineEditRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    // With no frame the line width stays 0, so the contents are not inset for a frame.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // The contents rect, less the edit's own text margins and 2 pixels on each side: 100 pixels
    // across with no text margins leaves 96.
    return {edit->text(), contents.marginsRemoved(edit->textMargins())
                              .adjusted(kLineEditTextMargin, 0, -kLineEditTextMargin, 0)};
}

// Multi-line panels are cut at their edge on purpose; only single-line texts count.
std::optional<Room> roomOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap() || label->text().contains(QLatin1Char('\n'))) return std::nullopt;
        // contentsRect is the label's rect less its frame and margins.
        return Room{label->text(), label->contentsRect()};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return buttonRoom(button);
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) return groupRoom(group);
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return lineEditRoom(edit);
    return std::nullopt;
}

QString row(const QString& name, const QString& text, QSize needed, QSize room) {
    return QStringLiteral("%1 “%2”: the text needs %3x%4, its box gives %5x%6")
        .arg(name, text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

void checkTabs(const QTabBar* tabs, QStringList& rows) {
    const QFontMetrics metrics(tabs->font());
    const QWidget* holder = tabs->parentWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        const QSize needed = textExtent(metrics, tabs->tabText(i));
        // A tab whose bottom-right corner reaches the holder's width sticks out past the holder's
        // edge, even when its text fits the tab; with no parent, only the size is checked.
        const bool insideHolder = !holder || tabs->mapTo(holder, tab.bottomRight()).x() < holder->width();
        if (needed.width() > tab.width() || needed.height() > tab.height() || !insideHolder)
            rows << row(QStringLiteral("tab"), tabs->tabText(i), needed, tab.size());
    }
}

}  // namespace

QStringList textsThatDoNotFit(const QWidget* window) {
    QStringList rows;
    // findChildren searches at every depth, so nested controls are checked too.
    for (const QWidget* control : window->findChildren<const QWidget*>()) {
        if (const auto* tabs = qobject_cast<const QTabBar*>(control)) {
            checkTabs(tabs, rows);
            continue;
        }
        const std::optional<Room> room = roomOf(control);
        // Controls with no text, such as an empty line edit, are passed over.
        if (!room || room->text.isEmpty()) continue;
        // Measured with the control's own font, which may differ from the window's.
        const QSize needed = textExtent(control->fontMetrics(), room->text);
        if (needed.width() > room->box.width() || needed.height() > room->box.height())
            rows << row(describe(control), room->text, needed, room->box.size());
    }
    return rows;
}

QString missingFaceReport() {
    const QString chosen = platform::ui::chosenFamily(platform::ui::kMsSansSerif);
    // Any chosen family other than the face itself or its substitute is reported as neither being
    // installed.
    if (chosen != platform::ui::kMsSansSerif && chosen != platform::ui::kSubstituteFace)
        return QStringLiteral("Neither “%1” nor its substitute “%2” is installed (Debian package %3, which "
                              "scripts/setup installs); the windows would be drawn with “%4”, which they are "
                              "not laid out for")
            .arg(platform::ui::kMsSansSerif, platform::ui::kSubstituteFace, platform::ui::kSubstitutePackage, chosen);
    // Then compares, ignoring case, the family Qt resolves for the UI font at size 11 with the one
    // chosen.
    const QString drawn = QFontInfo(platform::ui::uiFont(platform::ui::kMsSansSerif, 11)).family();
    if (chosen.compare(drawn, Qt::CaseInsensitive) != 0)
        return QStringLiteral("“%1” was chosen for “%2” but the system draws “%3”")
            .arg(chosen, platform::ui::kMsSansSerif, drawn);
    // An empty report means the face is in place.
    return {};
}

}  // namespace test_support
