#pragma once
// A page of the tab control that reports being shown and having its background erased.

#include <QWidget>

#include <functional>

class QPainter;

namespace glimra {

class TabPage : public QWidget {
    Q_OBJECT
public:
    explicit TabPage(QWidget* parent = nullptr);

    void setOnShow(std::function<void()> onShow);
    void setOnEraseBackground(std::function<void(QPainter&)> onEraseBackground);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onShow_;
    std::function<void(QPainter&)> onEraseBackground_;
};

}  // namespace glimra
