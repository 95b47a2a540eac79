// The package named on the command line, with the application built as the program builds it: from a
// command line that holds one of the class library's options. The window opens the bytes it was given,
// whatever they are, and nothing of it changes the class library's behaviour.

#include "main_window_fixture.h"

#include "platform/qt/program_arguments.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace main_window_fixture;

namespace {

constexpr char kLibraryOption[] = "-reverse";

// The current folder moved for one test, then put back.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder) : previous_(QDir::currentPath()) {
        QDir::setCurrent(qPath(folder));
    }
    ~CurrentFolder() { QDir::setCurrent(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString previous_;
};

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

public:
    explicit CommandLineTest(std::vector<std::string> given) : given_(std::move(given)) {}

private slots:
    void theClassLibraryTakesNoArgumentAsAnOptionOfItsOwn() {
        QCOMPARE(given_.at(1), std::string(kLibraryOption));
        QCOMPARE(QCoreApplication::arguments().size(), 1);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    void theWindowOpensThePackageByTheBytesItWasNamedWith_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("a Latin-1 name that is no UTF-8") << QByteArray("caf\xe9.sis");
        QTest::newRow("a name like an option of the class library") << QByteArray(kLibraryOption);
        QTest::newRow("a UTF-8 name holding blanks") << QByteArray("my caf\xc3\xa9 package.sis");
    }
    void theWindowOpensThePackageByTheBytesItWasNamedWith() {
        QFETCH(QByteArray, name);
        MainWindow window;
        const auto package = window.writePackage(name.toStdString(), demoPackage());
        const CurrentFolder inPackages(package.parent_path());
        window.form->setCommandLine({given_.front(), name.toStdString()});
        QVERIFY(window.showAndActivate());
        QCOMPARE(listTexts(*window.form), QStringList({"notice.txt", "!:\\system\\apps\\Demo\\Demo.rsc",
                                                       "!:\\system\\apps\\Demo\\Demo.app"}));
        QCOMPARE(contentOf(window.folder.tempFolder() / "Demo.app"), std::string("application bytes"));
        QCOMPARE(window.form->layoutDirection(), Qt::LeftToRight);
        QVERIFY(window.scripted.boxes().empty());
    }

private:
    std::vector<std::string> given_;
};

int main(int argc, char** argv) {
    std::string option = kLibraryOption;
    char* given[] = {argv[0], option.data(), nullptr};
    platform::ui::ProgramArguments arguments(2, given);
    QApplication application(arguments.applicationArgc(), arguments.applicationArgv());
    CommandLineTest test(arguments.all());
    return QTest::qExec(&test, argc, argv);
}

#include "command_line_test.moc"
