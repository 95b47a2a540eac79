/*
 * Answers the platform's message boxes and dialogs from queues the test fills, one queue per kind
 * and first in, first out. It logs each request and sets itself as the interaction on
 * construction, then resets that to null on destruction. An empty queue fails the test and gives
 * NoButton or an empty string. Answers still queued at destruction also fail it.
 */
#include "scripted_interaction.h"

#include "test_failure.h"

#include <utility>

namespace test_support {

ScriptedInteraction::ScriptedInteraction() { platform::ui::setInteraction(this); }

ScriptedInteraction::~ScriptedInteraction() {
    platform::ui::setInteraction(nullptr);
    // Adds up the four answer queues; a failure set by failNextOpen but never thrown is not
    // counted.
    const auto left = openAnswers_.size() + saveAnswers_.size() + folderAnswers_.size() + boxAnswers_.size();
    if (left != 0) failCurrentTest(QStringLiteral("%1 scripted answer(s) were never asked for").arg(left));
}

void ScriptedInteraction::answerOpen(const QString& fileName) { openAnswers_.push_back(fileName); }
void ScriptedInteraction::answerSave(const QString& fileName) { saveAnswers_.push_back(fileName); }
void ScriptedInteraction::answerFolder(const QString& folder) { folderAnswers_.push_back(folder); }
void ScriptedInteraction::answerBox(QMessageBox::StandardButton button) { boxAnswers_.push_back(button); }
// Only one failure is held; a second call replaces the first.
void ScriptedInteraction::failNextOpen(std::exception_ptr failure) { nextOpenFailure_ = std::move(failure); }

QStringList ScriptedInteraction::boxTexts() const {
    QStringList texts;
    for (const BoxRecord& box : boxes_) texts << box.text;
    return texts;
}

// Clears the records but keeps the queued answers, so the destructor's check still applies.
void ScriptedInteraction::forgetRecords() {
    boxes_.clear();
    dialogs_.clear();
    openedPaths_.clear();
}

QMessageBox::StandardButton ScriptedInteraction::messageBox(QWidget*, const QString& text, const QString& title,
                                                            platform::ui::BoxIcon icon,
                                                            QMessageBox::StandardButtons buttons) {
    // The box is recorded before it is answered, so boxes() includes one that failed the test.
    boxes_.push_back({text, title, icon, buttons});
    if (boxAnswers_.empty()) {
        failCurrentTest(QStringLiteral("unexpected message box \"%1\" titled \"%2\"").arg(text, title));
        return QMessageBox::NoButton;
    }
    const QMessageBox::StandardButton answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}

QString ScriptedInteraction::answerDialog(DialogRecord record, std::deque<QString>& answers, const char* what) {
    dialogs_.push_back(record);
    if (answers.empty()) {
        failCurrentTest(QStringLiteral("unexpected %1 dialog \"%2\"").arg(QLatin1String(what), record.title));
        return {};
    }
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedInteraction::openFileName(QWidget*, const platform::ui::OpenFileRequest& request) {
    const DialogRecord record{DialogKind::Open, request.title, request.filter, request.defaultSuffix, request.folder};
    // The dialog is recorded and the failure is thrown without using an open answer; exchange
    // clears it first, so only this one open throws.
    if (nextOpenFailure_) {
        dialogs_.push_back(record);
        std::rethrow_exception(std::exchange(nextOpenFailure_, nullptr));
    }
    return answerDialog(record, openAnswers_, "open");
}

QString ScriptedInteraction::saveFileName(QWidget*, const platform::ui::OpenFileRequest& request) {
    return answerDialog({DialogKind::Save, request.title, request.filter, request.defaultSuffix, request.folder},
                        saveAnswers_, "save");
}

QString ScriptedInteraction::existingFolder(QWidget*, const QString& title) {
    // Folder dialogs have no filter, suffix or start folder, so those stay empty.
    return answerDialog({DialogKind::Folder, title, {}, {}}, folderAnswers_, "folder");
}

// Only recorded; nothing is opened and no answer is taken.
void ScriptedInteraction::openWithDesktop(const QString& localPath) { openedPaths_.push_back(localPath); }

}  // namespace test_support
