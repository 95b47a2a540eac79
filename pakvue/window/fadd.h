#pragma once
// FormAdd: the one-line dialog in which the user edits a list item's text. Created once at start,
// hidden between uses; ShowModal answers the modal result its closing left.

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace pakvue {

class TFormAdd : public QDialog {
    Q_OBJECT

public:
    // The modal results the dialog can end with, as the class library numbers them.
    static constexpr int ModalResultOk = 1;
    static constexpr int ModalResultCancel = 2;

    explicit TFormAdd(QWidget* parent = nullptr);

    int ShowModal();

    QLineEdit* Edit1;
    QPushButton* Button1;

    void FormActivate(QObject* Sender);
    void Edit1KeyDown(QObject* Sender, QKeyEvent* Key);

public slots:
    // The close box and the Escape key both end the dialog as Cancel.
    void reject() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

extern TFormAdd* FormAdd;

}  // namespace pakvue
