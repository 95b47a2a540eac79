#pragma once
// Shows one glyph of an image list at its top-left corner, on a transparent background, and reports
// clicks.

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace glimra {

class ImageShow : public QWidget {
    Q_OBJECT
public:
    ImageShow(QWidget* parent, QPixmap glyph);

    const QPixmap& glyph() const { return glyph_; }
    void setOnClick(std::function<void()> onClick);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap glyph_;
    std::function<void()> onClick_;
    bool pressed_ = false;
};

}  // namespace glimra
