#pragma once
// The test face of the platform's Interaction: it answers from queues filled by the test and records
// every request. While one lives it is the interaction in use. A box or dialog that comes with no answer
// queued fails the test, naming what was asked, and is answered as if the user cancelled.

#include "platform/qt/interaction.h"

#include <QMessageBox>
#include <QString>

#include <deque>
#include <exception>
#include <vector>

namespace test_support {

struct BoxRecord {
    QString text;
    QString title;
    platform::ui::BoxIcon icon = platform::ui::BoxIcon::None;
    QMessageBox::StandardButtons buttons;
};

enum class DialogKind { Open, Save, Folder };

struct DialogRecord {
    DialogKind kind = DialogKind::Open;
    QString title;
    QString filter;         // open and save dialogs
    QString defaultSuffix;  // open and save dialogs
    QString folder{};       // open and save dialogs: where it was to start
};

class ScriptedInteraction final : public platform::ui::Interaction {
public:
    ScriptedInteraction();
    ~ScriptedInteraction() override;  // puts the real interaction back; answers left unused fail the test
    ScriptedInteraction(const ScriptedInteraction&) = delete;
    ScriptedInteraction& operator=(const ScriptedInteraction&) = delete;

    // An empty name answers the dialog as cancelled.
    void answerOpen(const QString& fileName);
    void answerSave(const QString& fileName);
    void answerFolder(const QString& folder);
    void answerBox(QMessageBox::StandardButton button);
    // The next open dialog throws this instead of answering, as a step that fails inside a handler.
    void failNextOpen(std::exception_ptr failure);

    const std::vector<BoxRecord>& boxes() const { return boxes_; }
    const std::vector<DialogRecord>& dialogs() const { return dialogs_; }
    const std::vector<QString>& openedPaths() const { return openedPaths_; }
    QStringList boxTexts() const;
    void forgetRecords();

    QMessageBox::StandardButton messageBox(QWidget* owner, const QString& text, const QString& title,
                                           platform::ui::BoxIcon icon, QMessageBox::StandardButtons buttons) override;
    QString openFileName(QWidget* owner, const platform::ui::OpenFileRequest& request) override;
    QString saveFileName(QWidget* owner, const platform::ui::OpenFileRequest& request) override;
    QString existingFolder(QWidget* owner, const QString& title) override;
    void openWithDesktop(const QString& localPath) override;

private:
    QString answerDialog(DialogRecord record, std::deque<QString>& answers, const char* what);

    std::exception_ptr nextOpenFailure_;
    std::deque<QString> openAnswers_;
    std::deque<QString> saveAnswers_;
    std::deque<QString> folderAnswers_;
    std::deque<QMessageBox::StandardButton> boxAnswers_;
    std::vector<BoxRecord> boxes_;
    std::vector<DialogRecord> dialogs_;
    std::vector<QString> openedPaths_;
};

}  // namespace test_support
