/*
 * Builds a locale with localedef into a folder and records why when it cannot. russianCp1251Locale
 * does this once per test program, holding the folder and the result in function statics that
 * later calls reuse.
 */
#include "support/made_locale.h"

#include "support/core/temporary_folder.h"

#include <QProcess>
#include <QStandardPaths>

namespace test_support {
namespace {

// After a minute waitForFinished stops waiting, and the result rests only on whether LC_CTYPE
// exists.
constexpr int kLocaledefMilliseconds = 60000;

MadeLocale make(const std::string& source, const std::string& codePage, const std::filesystem::path& folder) {
    MadeLocale locale{source + "." + codePage, folder, {}};
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty()) {
        locale.failure = QStringLiteral("localedef is not installed");
        return locale;
    }
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(localedef, {QStringLiteral("-i"), QString::fromStdString(source), QStringLiteral("-f"),
                          QString::fromStdString(codePage), QString::fromStdString((folder / locale.name).string())});
    run.waitForFinished(kLocaledefMilliseconds);
    // Some versions end with 1 over a warning yet write the locale: what counts is that it is there.
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / locale.name / "LC_CTYPE", error)) {
        locale.failure = QStringLiteral("localedef could not make %1: %2")
                             .arg(QString::fromStdString(locale.name), QString::fromLocal8Bit(run.readAll()).trimmed());
    }
    return locale;
}

}  // namespace

const MadeLocale& russianCp1251Locale() {
    // It is made before the locale, so it is removed after the locale that names it.
    static const TemporaryFolder folder;
    static const MadeLocale locale = make("ru_RU", "CP1251", folder.root());
    return locale;
}

}  // namespace test_support
