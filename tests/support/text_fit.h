#pragma once
// Whether the captions and fixed texts of a window fit their boxes in the fonts they are drawn with.
// The windows place every control at fixed pixels, so a face wider than the one they were laid out for
// cuts texts; this walks every control with a caption or fixed text (labels, buttons, radio and check
// boxes, group captions, tab captions, edit boxes holding a text) and measures each against the room its
// style gives the text. Texts are checked against boxes, never against painted pixels.

#include <QString>
#include <QStringList>

class QWidget;

namespace test_support {

// One row per control whose text does not fit, naming the control, its text and both sizes.
QStringList textsThatDoNotFit(const QWidget* window);

// Empty when the windows' face, or its metric-compatible substitute, is what the system draws with;
// otherwise says which face is missing, which package brings it, and what is drawn instead.
QString missingFaceReport();

}  // namespace test_support
