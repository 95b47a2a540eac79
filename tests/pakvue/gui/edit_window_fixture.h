#pragma once
// Pakvue's real main window and name dialog in a program folder of the test's own, with the dialogs
// answered by a ScriptedInteraction; packages are laid out byte by byte and opened as the user would.

#include "pakvue/core/file_entry.h"
#include "support/core/file_content.h"
#include "support/core/sis_fixture.h"
#include "pakvue/window/fadd.h"
#include "pakvue/window/fmain.h"
#include "platform/core/codepage.h"
#include "shown_bytes.h"
#include "support/program_folder.h"
#include "support/scripted_interaction.h"
#include "support/test_failure.h"
#include "support/waiting.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using pakvue::TFormMain;
using pakvue::TFormAdd;
using pakvue::FormMain;
using pakvue::FormAdd;

namespace edit_fixture {

namespace fs = std::filesystem;

// One list item as the user sees it, with the entry that belongs to it.
struct Listed {
    QString text;
    std::uint32_t details = 0;  // each test package gives every record its own, to tell entries apart
    friend bool operator==(const Listed&, const Listed&) = default;
};
using Listing = std::vector<Listed>;

inline std::optional<std::string> contentOf(const fs::path& file) {
    if (!fs::exists(file)) return std::nullopt;
    return test_support::contentOf(file);
}

// Every file below a folder as "relative path: content", sorted; empty when the folder is missing.
inline QStringList filesBelow(const fs::path& folder) {
    QStringList files;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        if (entry->is_regular_file()) {
            const std::string name = fs::relative(entry->path(), folder).string();
            files << QString::fromStdString(name + ": " + *contentOf(entry->path()));
        }
    }
    files.sort();
    return files;
}

// For the messages of failed comparisons.
inline char* toString(const Listing& listing) {
    QStringList shown;
    for (const Listed& item : listing) shown << QString("%1 [%2]").arg(item.text).arg(item.details);
    return QTest::toString(shown.join(", "));
}

// A file record of the test packages: its install path, its content and its details as its mark.
inline sis_fixture::Record item(const std::u16string& destination, const std::string& content, std::uint32_t mark) {
    sis_fixture::Record record = sis_fixture::file(destination, content);
    record.details = mark;
    return record;
}

class EditWindow {
public:
    EditWindow() {
        platform::setAnsiCodePage("UTF-8");
        FormMain = &window;
        FormAdd = &nameDialog;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) test_support::failCurrentTest("the main window never showed");
    }
    ~EditWindow() {
        FormAdd = nullptr;
        FormMain = nullptr;
    }
    EditWindow(const EditWindow&) = delete;
    EditWindow& operator=(const EditWindow&) = delete;

    // Opens a package that lists `items` top to bottom (the package holds them in the reverse order).
    void openList(std::vector<sis_fixture::Record> items) {
        sis_fixture::Package package;
        package.records.assign(items.rbegin(), items.rend());
        const fs::path file = folder.writeFile("package.sis", package.build().bytes);
        window.OpenSIS(QString::fromStdString(file.string()));
    }

    // A path below the program folder as the dialogs give it.
    QString pathOf(const std::string& relative) const {
        return QString::fromStdString((folder.path() / relative).string());
    }

    void click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void clickItem(int row) {
        QListWidget* list = window.ListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    void doubleClickItem(int row) {
        QListWidget* list = window.ListBox1;
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // Clicks "Edit" and lets `user` act on the name dialog while it is up.
    void edit(std::function<void(TFormAdd&)> user) {
        test_support::whenModalShows([this, user](QWidget*) {
            test_support::waitUntil([this] { return nameDialog.Edit1->hasFocus(); });
            user(nameDialog);
            if (nameDialog.isVisible()) nameDialog.done(-1);  // a failed check must not hang the test
        });
        click(window.ToolButton8);
    }

    // Types a new text over the selected one and confirms it with Enter.
    void editTo(const QString& text) {
        edit([text](TFormAdd& dialog) {
            QTest::keyClicks(dialog.Edit1, text);
            QTest::keyClick(dialog.Edit1, Qt::Key_Return);
        });
    }

    // The list box and FileList side by side; fails when they are not in step.
    Listing listing() const {
        Listing shown;
        const int count = window.ListBox1->count();
        if (static_cast<std::size_t>(count) != window.FileList.size()) {
            QTest::qFail("the list box and FileList differ in length", __FILE__, __LINE__);
            return shown;
        }
        for (int row = 0; row < count; ++row) {
            shown.push_back({window.ListBox1->item(row)->text(), window.FileList.item(row).entry.Details});
        }
        return shown;
    }

    QStringList temporaryCopies() const { return filesBelow(folder.tempFolder()); }

    test_support::TemporaryProgramFolder folder;
    test_support::ScriptedInteraction dialogs;
    TFormMain window;
    TFormAdd nameDialog;
};

}  // namespace edit_fixture

Q_DECLARE_METATYPE(edit_fixture::Listing)
