// Theme package build: the "Build" button, the file name filter and the three loaders of the "SIS" page.

#include "glimra/core/build_folder.h"
#include "glimra/core/theme_build.h"
#include "glimra/window/file_filters.h"
#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "glimra/window/open_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextDocument>

namespace glimra {
namespace {

using platform::ui::BoxIcon;

const QString kNoNameText = QStringLiteral("Не введено название либо имя файла");
const QString kShortFileNameText = QStringLiteral("Имя файла должно быть минимум два символа");
const QString kFileNameCharactersText =
    QStringLiteral("Имя файла может содержать только латинские буквы, цифры и знак подчёркивания");
const QString kBuiltText = QStringLiteral("SIS файл создан");
const QString kBuiltTitle = QStringLiteral("Готово");
const QString kFailedText = QStringLiteral("Во время создания SIS файла произошла ошибка");
const QString kFailedTitle = QStringLiteral("Ошибка");
const QString kFontLoadedText = QStringLiteral("Шрифт загружен");

// The bar drops back to 0 when the build ends, whether by its result box or by a run-time stop.
class ProgressBackToZero {
public:
    explicit ProgressBackToZero(QProgressBar* bar) : bar_(bar) {}
    ~ProgressBackToZero() { bar_->setValue(0); }
    ProgressBackToZero(const ProgressBackToZero&) = delete;
    ProgressBackToZero& operator=(const ProgressBackToZero&) = delete;

private:
    QProgressBar* bar_;
};

// The memo's text as it holds it: toPlainText() would also turn its no-break spaces into blanks.
QString greetingText(const QPlainTextEdit& memo) {
    QString text = memo.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The chosen file copied over the target; true when the user confirmed a file.
bool loadIntoBuildFolder(TForm1& form, const QString& filter, std::string_view target) {
    form.OpenDialog->Filter = filter;
    if (!form.OpenDialog->Execute()) return false;
    copyIntoWorkFolder(form.Work, form.OpenDialog->FileName.toStdString(), target);
    return true;
}

}  // namespace

void TForm1::BuildClick(QObject*) {
    const ThemeBuildRequest request{ThemeNameEdit->text().toStdString(), FileNameEdit->text().toStdString(),
                                    greetingText(*GreetingMemo).toStdString(), DefFontEdit->text().toStdString(),
                                    SchemeDigit};
    switch (checkBuildNames(request.themeName, request.fileName)) {
        case BuildNamesCheck::NameMissing: showMessage(kNoNameText, BoxIcon::Warning); return;
        case BuildNamesCheck::FileNameTooShort: showMessage(kShortFileNameText, BoxIcon::Warning); return;
        case BuildNamesCheck::FileNameHasOtherCharacters: showMessage(kFileNameCharactersText, BoxIcon::Warning); return;
        case BuildNamesCheck::Passed: break;
    }
    const ProgressBackToZero backToZero(BuildProgressBar);
    // The build holds the window, so the bar is drawn at once rather than when events run again.
    const bool built = buildThemePackage(Work, request, [this](int percent) {
        BuildProgressBar->setValue(percent);
        BuildProgressBar->repaint();
    });
    if (built) {
        platform::ui::interaction().messageBox(Window, kBuiltText, kBuiltTitle, BoxIcon::Information, QMessageBox::Ok);
    } else {
        platform::ui::interaction().messageBox(Window, kFailedText, kFailedTitle, BoxIcon::Error, QMessageBox::Ok);
    }
}

void TForm1::FileNameKeyPress(QObject*, char32_t& key, Qt::KeyboardModifiers) {
    if (key != 8 && !isFileNameCharacter(key)) key = 0;
}

void TForm1::LoadFontClick(QObject*) {
    if (loadIntoBuildFolder(*this, kFontFilter, kThemeFontFile)) FontStatusLabel->setText(kFontLoadedText);
}

void TForm1::LoadMenuAifClick(QObject*) { loadIntoBuildFolder(*this, kAifFilter, kMenuIconFile); }

void TForm1::LoadAppCtrlAifClick(QObject*) { loadIntoBuildFolder(*this, kAifFilter, kAppCtrlIconFile); }

}  // namespace glimra
