#pragma once
// The main window's own surface: its paint and close events go to Form1's handlers. It owns Form1.

#include <QWidget>

#include <memory>

namespace glimra {

class TForm1;

class GlimraWindow : public QWidget {
    Q_OBJECT
public:
    explicit GlimraWindow(QWidget* parent);
    ~GlimraWindow() override;

    void adopt(std::unique_ptr<TForm1> form);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<TForm1> form_;
};

}  // namespace glimra
