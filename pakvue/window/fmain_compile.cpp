// The "Compile sis project" command: the save dialog, then the core's compile and its result shown.

#include "pakvue/core/compile_project.h"
#include "pakvue/window/fmain.h"
#include "platform/core/paths.h"
#include "platform/qt/interaction.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <filesystem>
#include <string>
#include <vector>

namespace pakvue {

namespace fs = std::filesystem;

namespace {

QString linesText(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts.append(QString::fromStdString(line));
    return texts.join('\n');
}

QString qText(const std::string& utf8) { return QString::fromStdString(utf8); }

// The class library's error box for a file: `text` makes it from the path and the system's reason.
void fileErrorBox(QWidget* owner, QString (*text)(const QString&, const QString&), const platform::Error& failure) {
    platform::ui::errorBox(owner, text(qText(failure.path), qText(failure.reason)));
}

}  // namespace

void TFormMain::ToolButton5Click(QObject*) {
    const QString chosen = platform::ui::interaction().saveFileName(this, SaveDialogSIS);
    if (chosen.isEmpty()) return;
    // A package built from another open's copies would carry that package's files under these paths.
    if (!copiesStillOurs()) return;

    const pakvue::PkgHeaderTexts header{Edit4->text().toStdString(), Edit5->text().toStdString(),
                                        Edit6->text().toStdString(), Edit7->text().toStdString(),
                                        Edit8->text().toStdString(), Edit9->text().toStdString()};
    const pakvue::CompileOutcome outcome =
        pakvue::compileProject(platform::programFolder(), header, FileList.items(), fs::path(chosen.toStdString()));
    if (outcome.refusal) {
        platform::ui::errorBox(this, qText(*outcome.refusal));
    } else if (outcome.componentFailure) {
        fileErrorBox(this, platform::ui::cannotOpenFileText, *outcome.componentFailure);
    } else if (outcome.descriptionFailure) {
        fileErrorBox(this, platform::ui::cannotCreateFileText, *outcome.descriptionFailure);
    } else if (outcome.output) {
        Memo1->setPlainText(linesText(*outcome.output));
    }
    // After the output: the memo already reads what makesis said when the box shows the copy failed.
    if (outcome.copyFailure) fileErrorBox(this, platform::ui::cannotCreateFileText, *outcome.copyFailure);
}

}  // namespace pakvue
