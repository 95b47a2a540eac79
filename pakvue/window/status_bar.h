#pragma once
// The class library's status bar with one owner-drawn panel spanning it: the bar paints its face and the
// panel's sunken edge, and asks its owner to draw the panel's text inside that edge.

#include <QString>
#include <QWidget>

class QPainter;

namespace pakvue {

class TStatusBar : public QWidget {
    Q_OBJECT

public:
    explicit TStatusBar(QWidget* parent = nullptr);

    QString panelText() const { return panelText_; }
    void setPanelText(const QString& text);
    QRect panelRect() const;  // where the owner draws panel 0

signals:
    void drawPanel(int panel, QPainter* canvas, const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString panelText_;
};

}  // namespace pakvue
