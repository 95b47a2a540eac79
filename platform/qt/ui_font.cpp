#include "platform/qt/ui_font.h"

#include "platform/qt/display_depth.h"

#include <QFontDatabase>
#include <QHash>

#include <span>

namespace platform::ui {
namespace {

struct FaceSubstitutes {
    QString face;
    QStringList substitutes;
    QFont::StyleHint kind;
    // The small sans-serif faces were drawn unsmoothed and fully hinted, and the layouts' pixel widths
    // come from those narrower hinted advances (a smoothed "DD" is two pixels wider at 11 pixels).
    bool unsmoothed = false;
};

// Liberation and its Croscore twins share the widths of the faces they stand in for; Arial's widths
// are the nearest a scalable face comes to the old sans-serif raster face.
std::span<const FaceSubstitutes> substituteTable() {
    static const FaceSubstitutes table[] = {
        {kMsSansSerif, {kSubstituteFace, QStringLiteral("Arimo"), QStringLiteral("Arial")}, QFont::SansSerif, true},
        {QStringLiteral("Arial"), {kSubstituteFace, QStringLiteral("Arimo")}, QFont::SansSerif, true},
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Bitstream Vera Sans")},
         QFont::SansSerif},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")},
         QFont::Serif},
        {QStringLiteral("Lucida Console"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")},
         QFont::TypeWriter},
        {QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue")}, QFont::Cursive},
    };
    return table;
}

const FaceSubstitutes* entryFor(const QString& face) {
    for (const FaceSubstitutes& entry : substituteTable())
        if (entry.face.compare(face, Qt::CaseInsensitive) == 0) return &entry;
    return nullptr;
}

// Only a family the system really has counts: fontconfig's aliases would answer yes for any name.
bool installed(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

QString systemFamilyOfKind(QFont::StyleHint kind) {
    switch (kind) {
    case QFont::TypeWriter: return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    case QFont::SansSerif: return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    default: {
        QFont probe;
        probe.setStyleHint(kind);
        return probe.defaultFamily();
    }
    }
}

}  // namespace

QStringList substitutesFor(const QString& face) {
    const FaceSubstitutes* entry = entryFor(face);
    return entry ? entry->substitutes : QStringList();
}

QString chosenFamily(const QString& face) {
    // Asked for every control a window builds; the system's faces stay as they are while it runs.
    static QHash<QString, QString> chosen;
    if (const auto known = chosen.constFind(face); known != chosen.cend()) return *known;
    QString family = [&] {
        if (installed(face)) return face;
        const FaceSubstitutes* entry = entryFor(face);
        if (!entry) return systemFamilyOfKind(QFont::SansSerif);
        for (const QString& substitute : entry->substitutes)
            if (installed(substitute)) return substitute;
        return systemFamilyOfKind(entry->kind);
    }();
    chosen.insert(face, family);
    return family;
}

QFont uiFont(const QString& face, int pixelSize) {
    QFont font(chosenFamily(face));
    if (const FaceSubstitutes* entry = entryFor(face)) {
        font.setStyleHint(entry->kind);
        if (entry->unsmoothed) {
            font.setStyleStrategy(QFont::NoAntialias);
            font.setHintingPreference(QFont::PreferFullHinting);
            drawUnsmoothedTextAsTheDisplayCan();
        }
    }
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace platform::ui
