#pragma once
// DoDragDrop on Qt: the data object's file list (asked for as CF_HDROP) is offered as local file URLs
// (text/uri-list) through a QDrag. Qt's own drag loop plays the drop source's part with the same rules:
// releasing the left button drops, Escape cancels. Tests replace the loop with a runner of their own.

#include "platform/core/ole.h"

#include <QMimeData>
#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::ole {

// Runs one drag of the offer with the allowed actions; answers the action the drop took,
// Qt::IgnoreAction when it was cancelled or refused.
using DragRunner = std::function<Qt::DropAction(std::unique_ptr<QMimeData> offer, Qt::DropActions allowed)>;
void setDragRunner(DragRunner runner);  // an empty runner restores the real drag loop

// DRAGDROP_S_DROP or DRAGDROP_S_CANCEL, with the effect of the drop; E_INVALIDARG without the three.
HRESULT DoDragDrop(IDataObject* dataObject, IDropSource* dropSource, std::uint32_t allowedEffects,
                   std::uint32_t* effect);

}  // namespace platform::ole
