// Dragging a listed file out: the drag function's offer and results, and the list's mouse press.

#include "pakvue/core/FileDrop.h"
#include "platform/core/codepage.h"
#include "platform/qt/drag_drop.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>

using namespace platform::ole;

namespace {

// Answers every drag with a chosen action and keeps what was offered.
struct RecordingDrag {
    explicit RecordingDrag(Qt::DropAction answer) {
        setDragRunner([this, answer](std::unique_ptr<QMimeData> offer, Qt::DropActions allowedActions) {
            ++drags;
            formats = offer->formats();
            urls = offer->urls();
            allowed = allowedActions;
            return answer;
        });
    }
    ~RecordingDrag() { setDragRunner(nullptr); }

    int drags = 0;
    QStringList formats;
    QList<QUrl> urls;
    Qt::DropActions allowed;
};

}  // namespace

class DragOutTest : public QObject {
    Q_OBJECT

private slots:
    void dragFunctionMapsTheDropToItsResult_data();
    void dragFunctionMapsTheDropToItsResult();
    void dragFunctionOffersTheFileListAsLocalUrlsFoundWithoutCase();
    void dragFunctionRefusesMissingArguments();
};

void DragOutTest::dragFunctionMapsTheDropToItsResult_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<uint>("effect");
    QTest::newRow("a drop that copies reports the drop and the copy effect")
        << int(Qt::CopyAction) << DRAGDROP_S_DROP << uint(DROPEFFECT_COPY);
    QTest::newRow("a cancelled or refused drop reports the cancel and no effect")
        << int(Qt::IgnoreAction) << DRAGDROP_S_CANCEL << uint(DROPEFFECT_NONE);
}

void DragOutTest::dragFunctionMapsTheDropToItsResult() {
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(uint, effect);
    RecordingDrag drag(static_cast<Qt::DropAction>(answer));
    auto data = InterfacePtr<pakvue::THDropDataObject>::adopt(new pakvue::THDropDataObject({0, 0}, true));
    auto source = InterfacePtr<pakvue::TFileDropSource>::adopt(new pakvue::TFileDropSource);
    std::uint32_t reported = 99;
    QCOMPARE(DoDragDrop(data.get(), source.get(), DROPEFFECT_COPY, &reported), result);
    QCOMPARE(reported, std::uint32_t(effect));
    QCOMPARE(drag.drags, 1);
    QCOMPARE(drag.allowed, Qt::DropActions(Qt::CopyAction));
    QCOMPARE(data->RefCount(), 1u);
    QCOMPARE(source->RefCount(), 1u);
}

void DragOutTest::dragFunctionOffersTheFileListAsLocalUrlsFoundWithoutCase() {
    QTemporaryDir root;
    const std::filesystem::path folder = root.path().toStdString();
    std::filesystem::create_directories(folder / "TEMP");
    std::ofstream(folder / "TEMP" / "Readme.TXT") << "x";
    platform::setAnsiCodePage("CP1251");

    RecordingDrag drag(Qt::CopyAction);
    auto data = InterfacePtr<pakvue::THDropDataObject>::adopt(new pakvue::THDropDataObject({0, 0}, true));
    data->Add(folder.string() + "\\Temp\\readme.txt");
    data->Add(folder.string() + "\\Temp\\\xD0\xBD\xD0\xBE\xD0\xB2.txt");  // not there yet: named as given
    auto source = InterfacePtr<pakvue::TFileDropSource>::adopt(new pakvue::TFileDropSource);
    std::uint32_t effect = 0;
    DoDragDrop(data.get(), source.get(), DROPEFFECT_COPY | DROPEFFECT_LINK, &effect);
    platform::setAnsiCodePage("UTF-8");

    QCOMPARE(drag.formats, QStringList{"text/uri-list"});
    const QList<QUrl> expected = {
        QUrl::fromLocalFile(QString::fromStdString((folder / "TEMP" / "Readme.TXT").string())),
        QUrl::fromLocalFile(QString::fromStdString((folder / "TEMP").string()) + QString::fromUtf8("/нов.txt"))};
    QCOMPARE(drag.urls, expected);
    QCOMPARE(drag.allowed, Qt::CopyAction | Qt::LinkAction);
}

void DragOutTest::dragFunctionRefusesMissingArguments() {
    RecordingDrag drag(Qt::CopyAction);
    auto data = InterfacePtr<pakvue::THDropDataObject>::adopt(new pakvue::THDropDataObject({0, 0}, true));
    auto source = InterfacePtr<pakvue::TFileDropSource>::adopt(new pakvue::TFileDropSource);
    std::uint32_t effect = 0;
    QCOMPARE(DoDragDrop(nullptr, source.get(), DROPEFFECT_COPY, &effect), E_INVALIDARG);
    QCOMPARE(DoDragDrop(data.get(), nullptr, DROPEFFECT_COPY, &effect), E_INVALIDARG);
    QCOMPARE(DoDragDrop(data.get(), source.get(), DROPEFFECT_COPY, nullptr), E_INVALIDARG);
    QCOMPARE(drag.drags, 0);
}

QTEST_MAIN(DragOutTest)
#include "drag_out_test.moc"
