/*
 * Builds the dialog in which the user edits a name: a line edit and an OK button on a fixed-size
 * tool window, centred on the screen when it is built. ShowModal runs it modally and returns the
 * code given to done: OK comes from the button or from Enter or Return in the edit, and Cancel
 * comes from Escape or from the close box through reject. An event filter on the edit passes its
 * key presses to Edit1KeyDown and selects all of its text when it gains focus. Each window
 * activation focuses the edit, so every showing starts with the whole text selected.
 */
#include "pakvue/window/fadd.h"

#include "platform/qt/ui_font.h"
#include "platform/qt/window_placement.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace pakvue {

// Set by main to the one dialog it builds, and reset to null after the event loop ends.
TFormAdd* FormAdd = nullptr;

namespace {

constexpr int ClientWidth = 260;
constexpr int ClientHeight = 39;
constexpr int FontPixelHeight = 11;  // "MS Sans Serif" at 8 points

}  // namespace

TFormAdd::TFormAdd(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName("FormAdd");
    setWindowTitle("Edit file name (folder)");
    setFixedSize(ClientWidth, ClientHeight);
    setFont(platform::ui::uiFont(platform::ui::kMsSansSerif, FontPixelHeight));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(8, 8, 185, 21);
    Edit1->installEventFilter(this);

    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(200, 6, 57, 25);
    // The button is neither the default nor an auto-default button, so Enter does not press it;
    // Enter in the edit ends the dialog through Edit1KeyDown instead.
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResultOk); });

    setTabOrder(Edit1, Button1);

    platform::ui::centreOnScreen(*this);
}

int TFormAdd::ShowModal() {
    return exec();
}

void TFormAdd::FormActivate(QObject*) {
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TFormAdd::Edit1KeyDown(QObject*, QKeyEvent* Key) {
    switch (Key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(ModalResultOk);
        break;
    case Qt::Key_Escape:
        done(ModalResultCancel);
        break;
    default:
        break;
    }
}

void TFormAdd::reject() {
    done(ModalResultCancel);
}

bool TFormAdd::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        FormActivate(this);
    }
    return QDialog::event(e);
}

bool TFormAdd::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Edit1) {
        if (e->type() == QEvent::KeyPress) {
            Edit1KeyDown(Edit1, static_cast<QKeyEvent*>(e));
        } else if (e->type() == QEvent::FocusIn) {
            Edit1->selectAll();
        }
    }
    // The filter never swallows an event, so the edit still gets every key press and focus change
    // after the handling above.
    return QDialog::eventFilter(watched, e);
}

}  // namespace pakvue
