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
        platform::ui::errorBox(this, platform::ui::cannotOpenFileText(qText(outcome.componentFailure->path),
                                                                      qText(outcome.componentFailure->reason)));
    } else if (outcome.descriptionFailure) {
        platform::ui::errorBox(this, platform::ui::cannotCreateFileText(qText(outcome.descriptionFailure->path),
                                                                        qText(outcome.descriptionFailure->reason)));
    } else if (outcome.output) {
        Memo1->setPlainText(linesText(*outcome.output));
    }
}

}  // namespace pakvue
