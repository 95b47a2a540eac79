// A package whose one record honestly holds about 4.3 GB, opened and its copy shown in the hex view,
// in a process of its own: the process's own high-water mark tells the memory the two took. The record
// is stored data over a sparse package, and its copy comes out sparse too, so the test costs no disk.

#include "main_window_fixture.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

using pakvue::TFormMain;
using pakvue::TRxDrawGrid;

namespace {

using namespace main_window_fixture;
namespace fs = std::filesystem;

constexpr std::uint32_t kRecordLength = 0xFFFFFFF0;  // near the most a record can hold
constexpr std::uint16_t kStoredData = 0x0009;        // Unicode names, data kept raw
// This test's process peaks near 35 MiB, the sanitizers add some; holding the file would take 4 GiB more.
constexpr double kPeakBoundMiB = 256;

double peakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

std::uint32_t u32At(const sis_fixture::Bytes& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The record's data begins with "head" and runs on in zeros, as holes of the package file.
fs::path writeHugePackage(const MainWindow& window) {
    using namespace sis_fixture;
    Package package;
    package.options = kStoredData;
    package.records = {file(u"!:\\data\\huge.bin", "head")};
    Built built = package.build();
    const std::uint32_t record = built.recordOffsets[0];
    const std::uint64_t dataOffset = u32At(built.bytes, record + field::kDataOffset);
    putU32(built.bytes, record + field::kDataLength, kRecordLength);
    const fs::path path = window.folder.writeFile("packages/huge.sis", built.bytes);
    fs::resize_file(path, std::max<std::uint64_t>(built.bytes.size(), dataOffset + kRecordLength));
    return path;
}

}  // namespace

class HugeRecordTest : public QObject {
    Q_OBJECT

private slots:
    void isOpenedAndShownToItsLastRowInLittleMemory() {
        MainWindow window;
        QVERIFY(window.showAndActivate());
        openFromTheButton(window, writeHugePackage(window));
        TFormMain& form = *window.form;
        QCOMPARE(form.ListBox1->itemIndex(), 0);
        QCOMPARE(fs::file_size(window.folder.tempFolder() / "huge.bin"), std::uintmax_t(kRecordLength));
        QCOMPARE(form.ViewBytes.size(), std::uint64_t(kRecordLength));

        TRxDrawGrid* grid = form.RxDrawGrid1;
        QCOMPARE(grid->rowCount(), int((kRecordLength - 1) / 16 + 2));
        grid->viewport()->grab();
        grid->setCurrentCell(16, grid->rowCount() - 1);
        QCOMPARE(grid->topRow() + 1 > grid->rowCount() - 30, true);
        grid->viewport()->grab();

        const auto head = form.ViewBytes.bytes().range(0, 4);
        QVERIFY(head && std::string(head->begin(), head->end()) == "head");
        const auto tail = form.ViewBytes.bytes().range(kRecordLength - 16, 16);
        QVERIFY(tail && std::all_of(tail->begin(), tail->end(), [](std::uint8_t byte) { return byte == 0; }));
        const double peak = peakMiB();
        QVERIFY2(peak > 0 && peak < kPeakBoundMiB, qPrintable(QStringLiteral("peak %1 MiB").arg(peak)));
    }
};

QTEST_MAIN(HugeRecordTest)
#include "huge_record_test.moc"
