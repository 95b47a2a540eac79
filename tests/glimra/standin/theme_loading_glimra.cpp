// Glimra as a user runs it who loads a theme at once: the real window and the real "Загр. тему" handler,
// with the open dialog answered by the package named as the one argument. For the test that kills
// Glimra in the middle of a theme load; started from a program folder of its own, with the package
// inspector (or a stand-in of it) beside it.

#include "glimra/window/form1.h"
#include "glimra/window/glimra_window.h"
#include "platform/qt/interaction.h"

#include <QApplication>
#include <QTimer>

#include <memory>

namespace {

// Answers the open dialog with the package; nothing else is asked on this road.
class PackagePicker final : public platform::ui::Interaction {
public:
    explicit PackagePicker(QString package) : package_(std::move(package)) {}

    QMessageBox::StandardButton messageBox(QWidget*, const QString&, const QString&, platform::ui::BoxIcon,
                                           QMessageBox::StandardButtons) override {
        return QMessageBox::Ok;
    }
    QString openFileName(QWidget*, const platform::ui::OpenFileRequest&) override { return package_; }
    QString saveFileName(QWidget*, const platform::ui::OpenFileRequest&) override { return {}; }
    QString existingFolder(QWidget*, const QString&) override { return {}; }
    void openWithDesktop(const QString&) override {}

private:
    QString package_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) return 2;
    PackagePicker picker(QString::fromLocal8Bit(argv[1]));
    platform::ui::setInteraction(&picker);
    glimra::TForm1* form = nullptr;
    glimra::CreateForm1(form, nullptr);
    std::unique_ptr<glimra::GlimraWindow> window(form->Window);
    window->show();
    QTimer::singleShot(0, window.get(), [form] { form->LoadThemeClick(nullptr); });
    const int exitCode = QApplication::exec();
    platform::ui::setInteraction(nullptr);
    return exitCode;
}
