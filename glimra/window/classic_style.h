#pragma once
// The class library's control metrics that the window's fixed layouts assume, over Qt's own style:
// - group boxes carry their caption on the frame's top edge, the etched frame starting half a caption
//   line below the group's top, so controls placed a little below the caption stand inside the frame
//   (Qt's styles put the frame wholly below the caption);
// - radio and check boxes have a 13-pixel mark with their caption 4 pixels beside it, so a caption
//   gets the room the layout's box widths were chosen for.

#include <QProxyStyle>

namespace glimra {

class ClassicStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

// One style for the program's group, radio and check boxes, freed with the application. A widget's style
// does not pass to its children, so each control of those kinds is given it.
QStyle* classicStyle();

}  // namespace glimra
