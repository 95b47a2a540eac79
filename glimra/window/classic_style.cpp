#include "glimra/window/classic_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGroupBox>

namespace glimra {
namespace {

constexpr int kCaptionLeft = 8;     // where the caption's gap in the top edge begins
constexpr int kCaptionPadding = 2;  // blank beside the caption inside the gap
constexpr int kFrameLines = 2;      // the etched frame: a shadow line and a light line inside it
constexpr int kMarkSide = 13;       // a radio or check box's mark
constexpr int kMarkSpacing = 4;     // from the mark to its caption

}  // namespace

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: return kMarkSide;
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing: return kMarkSpacing;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect ClassicStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                    const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box) return QProxyStyle::subControlRect(control, option, part, widget);
    const int lineHeight = box->fontMetrics.height();
    const QRect frame = box->rect.adjusted(0, lineHeight / 2, 0, 0);
    switch (part) {
    case SC_GroupBoxFrame: return frame;
    case SC_GroupBoxContents:
        return box->rect.adjusted(kFrameLines, lineHeight, -kFrameLines, -kFrameLines);
    case SC_GroupBoxLabel:
        if (box->text.isEmpty()) return {};
        // Not cut to the group: a caption wider than its group shows as a label reaching past it.
        return {box->rect.left() + kCaptionLeft, box->rect.top(),
                box->fontMetrics.horizontalAdvance(box->text) + 2 * kCaptionPadding, lineHeight};
    default: return {};
    }
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    painter->save();
    // The top edge breaks where the caption stands.
    painter->setClipRegion(QRegion(box->rect).subtracted(QRegion(caption)));
    painter->setPen(box->palette.color(QPalette::Dark));
    painter->drawRect(frame.adjusted(0, 0, -2, -2));
    painter->setPen(box->palette.color(QPalette::Light));
    painter->drawRect(frame.adjusted(1, 1, -1, -1));
    painter->restore();
    if (!caption.isEmpty()) {
        const QPalette::ColorGroup group = box->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
        painter->setPen(box->palette.color(group, QPalette::WindowText));
        painter->drawText(caption.adjusted(kCaptionPadding, 0, -kCaptionPadding, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->text);
    }
}

QStyle* classicStyle() {
    static QStyle* const style = [] {
        auto* created = new ClassicStyle;
        created->setParent(qApp);
        return created;
    }();
    return style;
}

}  // namespace glimra
