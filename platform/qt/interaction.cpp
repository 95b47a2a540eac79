/*
 * Implements the UI interaction layer with real Qt dialogs, along with helpers that build texts
 * and filters. interaction() returns the replacement set by setInteraction when there is one, and
 * a static QtInteraction otherwise. Every box and dialog helper here goes through that accessor,
 * so an installed replacement sees all of them. The open and save dialogs share runFileDialog,
 * which turns the Windows filter into Qt name filters through qtFilter and
 * nameBeforeShownPatterns.
 */
#include "interaction.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QRegularExpression>
#include <QUrl>

#include <cstdio>

namespace platform::ui {
namespace {

// BoxIcon::None falls through to NoIcon, as would any value outside the enum.
QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A description that already shows its patterns in closing parentheses, "Name (*.a,*.b)", without
// them: Qt's dialog shows the patterns after the name itself, so they would stand there twice.
QString nameBeforeShownPatterns(const QString& description, const QStringList& patterns) {
    // Only a description that ends in ")" and contains "(" is a candidate for trimming.
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !description.endsWith(QLatin1Char(')'))) return description;
    static const QRegularExpression separators(QStringLiteral("[,; ]"));
    // Takes the text between the last "(" and the final ")", both excluded.
    const QString shown = description.mid(open + 1, description.size() - open - 2);
    // The match must be exact and in order. "SIS File (*.sis)" with the patterns {"*.sis"} gives
    // "SIS File", while "Files (*.a)" with {"*.b"} stays unchanged.
    return shown.split(separators, Qt::SkipEmptyParts) == patterns ? description.left(open).trimmed() : description;
}

// The common dialog's defaults: no check that an opened file exists, no question before replacing a
// saved one, the default extension added to a name typed without one.
QString runFileDialog(QWidget* owner, const OpenFileRequest& request, QFileDialog::AcceptMode mode) {
    const bool saving = mode == QFileDialog::AcceptSave;
    QFileDialog dialog(owner);
    // An empty title falls back to "Save As" or "Open", depending on the mode.
    dialog.setWindowTitle(!request.title.isEmpty() ? request.title
                          : saving                 ? QStringLiteral("Save As")
                                                   : QStringLiteral("Open"));
    dialog.setAcceptMode(mode);
    // AnyFile accepts names that do not exist, even when opening.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (saving) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // qtFilter joins the filters with ";;", and splitting on it gives the list that the dialog
    // expects.
    if (!request.filter.isEmpty()) dialog.setNameFilters(qtFilter(request.filter).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
    // A cancel returns an empty string, which callers read as "no file".
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

class QtInteraction final : public Interaction {
public:
    QMessageBox::StandardButton messageBox(QWidget* owner, const QString& text, const QString& title, BoxIcon icon,
                                           QMessageBox::StandardButtons buttons) override {
        QMessageBox box(qtIcon(icon), title, text, buttons, owner);
        // exec returns the button pressed as an int, which is cast back to the enum.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    QString openFileName(QWidget* owner, const OpenFileRequest& request) override {
        return runFileDialog(owner, request, QFileDialog::AcceptOpen);
    }

    QString saveFileName(QWidget* owner, const OpenFileRequest& request) override {
        return runFileDialog(owner, request, QFileDialog::AcceptSave);
    }

    QString existingFolder(QWidget* owner, const QString& title) override {
        return QFileDialog::getExistingDirectory(owner, title);
    }

    void openWithDesktop(const QString& localPath) override {
        QDesktopServices::openUrl(QUrl::fromLocalFile(localPath));
    }
};

// Not owned; the test that installs a replacement keeps it alive until it restores nullptr.
Interaction* replacementInUse = nullptr;

}  // namespace

Interaction& interaction() {
    static QtInteraction real;
    return replacementInUse ? *replacementInUse : real;
}

void setInteraction(Interaction* replacement) { replacementInUse = replacement; }

void errorBox(QWidget* owner, const QString& text) {
    // Titled with the application name, as the class library's error box is.
    interaction().messageBox(owner, text, QCoreApplication::applicationName(), BoxIcon::Error, QMessageBox::Ok);
}

void warningSeenEverywhere(QWidget* owner, const QString& text, const QString& title) {
    // Flushed before the modal box opens, so the line appears even while the box waits for a
    // click.
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
    interaction().messageBox(owner, text, title, BoxIcon::Warning, QMessageBox::Ok);
}

QString cannotOpenFileText(const QString& path, const QString& reason) {
    // A single arg call with two strings fills %1 and %2 in one pass, so a "%" inside the path is
    // not substituted again.
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason);
}

QString cannotCreateFileText(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
}

// "Name|*.a;*.b|..." pairs become "Name (*.a *.b);;..."; "*.*" matches every name on Windows, so it
// becomes "*" (Qt's "*.*" would skip names without a dot).
QString qtFilter(const QString& windowsFilter) {
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Walks the filter in name and pattern pairs; a trailing name without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) pattern = pattern.trimmed();
        // The name is trimmed before "*.*" is rewritten, so "All files (*.*)|*.*" still loses its
        // shown patterns.
        const QString name = nameBeforeShownPatterns(parts[i], patterns);
        for (QString& pattern : patterns)
            if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
        // The example "sis files|*.sis|All files|*.*" becomes "sis files (*.sis);;All files (*)".
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace platform::ui
