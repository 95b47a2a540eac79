/*
 * Implements DoDragDrop over Qt. The CF_HDROP block is read from the data object and its ANSI
 * names become local file URLs in a QMimeData offer. The offer is handed to the current drag
 * runner, and the Qt action the runner returns is mapped back to a drop effect. The runner is one
 * static std::function that setDragRunner replaces. The drop source is checked for presence only.
 */
#include "platform/qt/drag_drop.h"

#include "platform/core/codepage.h"
#include "platform/core/paths.h"

#include <QApplication>
#include <QDrag>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace platform::ole {

namespace {

// The drag is parented to the active window, or to the application when no window is active. exec
// blocks until the user drops or cancels, and the drag is deleted later through the event loop.
Qt::DropAction runRealDrag(std::unique_ptr<QMimeData> offer, Qt::DropActions allowed) {
    QObject* source = QApplication::activeWindow();
    if (!source) source = qApp;
    auto* drag = new QDrag(source);
    drag->setMimeData(offer.release());
    const Qt::DropAction taken = drag->exec(allowed);
    drag->deleteLater();
    return taken;
}

// A function-local static, so the real loop is in place before any test swaps it.
DragRunner& dragRunner() {
    static DragRunner runner = runRealDrag;
    return runner;
}

struct EffectAction {
    std::uint32_t effect;
    Qt::DropAction action;
};
constexpr EffectAction kEffectActions[] = {
    {DROPEFFECT_COPY, Qt::CopyAction}, {DROPEFFECT_MOVE, Qt::MoveAction}, {DROPEFFECT_LINK, Qt::LinkAction}};

// Each effect bit present adds its action, so COPY|MOVE allows CopyAction|MoveAction, and an
// effect of zero allows nothing.
Qt::DropActions actionsOf(std::uint32_t effects) {
    Qt::DropActions actions;
    for (const EffectAction& pair : kEffectActions) {
        if (effects & pair.effect) actions |= pair.action;
    }
    return actions;
}

// Any action not in the table, IgnoreAction included, maps to DROPEFFECT_NONE.
std::uint32_t effectOf(Qt::DropAction action) {
    for (const EffectAction& pair : kEffectActions) {
        if (pair.action == action) return pair.effect;
    }
    return DROPEFFECT_NONE;
}

// Reads a little-endian 32-bit value; the caller must ensure that four bytes exist from at.
std::uint32_t u32At(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The 20-byte DROPFILES header holds the offset of the names at byte 0 and the wide flag at byte
// 16.
constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kWideFlagAt = 16;

// The names of a file-list block (DROPFILES layout, single-byte names in the ANSI code page), as UTF-8.
std::vector<std::string> fileNamesOfHDrop(HGLOBAL block) {
    std::vector<std::string> names;
    const std::size_t size = GlobalSize(block);
    const std::uint8_t* bytes = GlobalLock(block);
    // A block shorter than the header, or one with wide names, yields no names, because the loop
    // then starts at size.
    const bool narrow = size >= kHeaderSize && u32At(bytes, kWideFlagAt) == 0;
    // Names are null-terminated and the list ends at an empty name. With offset 20 and the bytes
    // "a\0b\0\0" the result is "a" and "b". An offset past the block reads nothing.
    for (std::size_t at = narrow ? u32At(bytes, 0) : size; at < size && bytes[at] != 0;) {
        std::size_t end = at;
        while (end < size && bytes[end] != 0) ++end;
        names.push_back(fromAnsi(std::string(reinterpret_cast<const char*>(bytes + at), end - at)));
        at = end + 1;
    }
    GlobalUnlock(block);
    return names;
}

QList<QUrl> localUrlsOf(const std::vector<std::string>& names) {
    QList<QUrl> urls;
    for (const std::string& name : names) {
        // A case-insensitive match is looked up on disk, so a Windows-cased name finds the actual
        // file.
        const std::filesystem::path local = resolveIgnoringCase(localPath(name));
        urls.append(QUrl::fromLocalFile(QString::fromStdString(local.string())));
    }
    return urls;
}

}  // namespace

// An empty runner puts runRealDrag back.
void setDragRunner(DragRunner runner) { dragRunner() = runner ? std::move(runner) : DragRunner(runRealDrag); }

HRESULT DoDragDrop(IDataObject* dataObject, IDropSource* dropSource, std::uint32_t allowedEffects,
                   std::uint32_t* effect) {
    if (!dataObject || !dropSource || !effect) return E_INVALIDARG;

    const FORMATETC fileList{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium;
    std::vector<std::string> names;
    // Without a file list the names stay empty and the drag still runs, with an empty URL list.
    if (dataObject->GetData(&fileList, &medium) == S_OK) {
        if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) names = fileNamesOfHDrop(medium.hGlobal);
        // The names are already copied, so the medium can be released here.
        ReleaseStgMedium(medium);
    }

    auto offer = std::make_unique<QMimeData>();
    offer->setUrls(localUrlsOf(names));
    const Qt::DropAction taken = dragRunner()(std::move(offer), actionsOf(allowedEffects));
    *effect = effectOf(taken);
    // A result of IgnoreAction counts as a cancel, whatever allowed effects were asked for.
    return taken == Qt::IgnoreAction ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
}

}  // namespace platform::ole
