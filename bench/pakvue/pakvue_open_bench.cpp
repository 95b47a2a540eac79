// The window's open (openPackage: the temporary folder emptied, the package read, every copy written)
// measured two ways, each against a reference taken in the same run:
//  - a package of about 50 MB of compressible files against zlib inflating the same streams into a
//    ready buffer (the ratio of the median rates; the aim is 0.8 or better);
//  - packages of 10,000 and 65,535 (the format's limit) one-byte files against the file system alone
//    creating as many one-byte files with open, write and close (the ratio of the median times);
//  - packages of 5,000 to 40,000 one-byte files of one bare name against 10,000 distinct names (the
//    processor time of the open).

#include "pakvue/core/open_package.h"
#include "pakvue/core/package_reader.h"
#include "platform/core/codepage.h"

#include "support/core/sis_fixture.h"
#include "text_content.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using namespace sis_fixture;

constexpr int kFiles = 50;
constexpr std::size_t kFileSize = 1 << 20;

fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "pakvue-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void writeFile(const fs::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

// A program folder holding one package.
struct Fixture {
    Bytes package;
    std::size_t inflatedBytes = 0;
    fs::path root = freshFolder();
    fs::path packageFile = root / "bench.sis";

    explicit Fixture(const Package& built) {
        package = built.build().bytes;
        writeFile(packageFile, package);
        for (const Record& record : built.records) inflatedBytes += record.variants.at(0).content.size();
        platform::setAnsiCodePage("UTF-8");
    }
    ~Fixture() {
        std::error_code error;
        fs::remove_all(root, error);
    }
    fs::path folder() const { return root / "TEMP"; }
};

Package largeFiles() {
    Package built;
    for (int index = 0; index < kFiles; ++index) {
        const std::string name = "file" + std::to_string(index) + ".txt";
        built.records.push_back(file(u"!:\\system\\data\\" + std::u16string(name.begin(), name.end()), pakvue_bench::textContent(index, kFileSize)));
    }
    return built;
}

Package tinyFiles(int count) {
    Package built;
    for (int index = 0; index < count; ++index) {
        const std::string name = "!:\\f\\" + std::to_string(index);
        built.records.push_back(file(std::u16string(name.begin(), name.end()), std::string(1, char('a' + index % 26))));
    }
    return built;
}

// Every file the same bare name in a folder of its own, so each copy after the first is numbered.
Package oneNameFiles(int count) {
    Package built;
    for (int index = 0; index < count; ++index) {
        const std::string name = "!:\\" + std::to_string(index) + "\\same.txt";
        built.records.push_back(file(std::u16string(name.begin(), name.end()), std::string(1, char('a' + index % 26))));
    }
    return built;
}

Fixture& fixture() {
    static Fixture instance(largeFiles());
    return instance;
}

Fixture& countedFixture(Package (*make)(int), int count) {
    static std::map<std::pair<std::uintptr_t, int>, std::unique_ptr<Fixture>> fixtures;
    auto& made = fixtures[{reinterpret_cast<std::uintptr_t>(make), count}];
    if (!made) made = std::make_unique<Fixture>(make(count));
    return *made;
}

void runOpen(benchmark::State& state, const Fixture& f) {
    const pakvue::OpenedPackage opened = pakvue::openPackage(f.root, f.packageFile);
    if (opened.folderFailure || opened.readFailure || opened.wrongFormat || opened.stop || !opened.reports.empty())
        state.SkipWithError("the open reported a problem");
    benchmark::DoNotOptimize(opened);
}

void BM_OpenWithTemporaryCopies(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) runOpen(state, f);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.inflatedBytes));
    state.counters["package_MB"] = static_cast<double>(f.package.size()) / 1e6;
}
BENCHMARK(BM_OpenWithTemporaryCopies)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

void BM_ZlibInflateAlone(benchmark::State& state) {
    Fixture& f = fixture();
    auto contents = pakvue::readPackage(f.package);
    std::vector<std::uint8_t> out(kFileSize);
    for (auto _ : state) {
        for (const auto& file : contents->files) {
            uLongf size = static_cast<uLongf>(out.size());
            if (uncompress(out.data(), &size, f.package.data() + file.dataOffset, file.dataLength) != Z_OK)
                state.SkipWithError("zlib failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.inflatedBytes));
}
BENCHMARK(BM_ZlibInflateAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// Each iteration empties the folder the last one filled, as an open does.
void BM_OpenTinyFiles(benchmark::State& state) {
    Fixture& f = countedFixture(tinyFiles, static_cast<int>(state.range(0)));
    for (auto _ : state) runOpen(state, f);
    state.counters["files"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenTinyFiles)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// Naming the copies of one bare name repeated: the processor time of the whole open, writers included,
// against BM_OpenTinyFiles/10000 (as many distinct names).
void BM_OpenOneNameRepeated(benchmark::State& state) {
    Fixture& f = countedFixture(oneNameFiles, static_cast<int>(state.range(0)));
    for (auto _ : state) runOpen(state, f);
    state.counters["files"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenOneNameRepeated)->Arg(5000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1)->Repetitions(3);

// The file system's own cost of as many one-byte files, into an emptied folder, as a plain C loop does it.
void BM_CreateTinyFilesAlone(benchmark::State& state) {
    const fs::path folder = freshFolder();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& entry : fs::directory_iterator(folder)) ::unlink(entry.path().c_str());
        state.ResumeTiming();
        const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        for (int index = 0; index < count; ++index) {
            const std::string name = std::to_string(index);
            const char byte = static_cast<char>('a' + index % 26);
            const int fd = ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (fd < 0 || ::write(fd, &byte, 1) != 1) state.SkipWithError("cannot create a file");
            ::close(fd);
        }
        ::close(directory);
    }
    std::error_code error;
    fs::remove_all(folder, error);
}
BENCHMARK(BM_CreateTinyFilesAlone)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// Keeps each benchmark's median rate (a shared machine is noisy) so the ratio can be printed at the end.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
                if (run.counters.count("bytes_per_second")) rates[name] = run.counters.at("bytes_per_second");
                times[name] = run.GetAdjustedRealTime();
                cpuTimes[name] = run.GetAdjustedCPUTime();
            }
    }
    std::map<std::string, double> rates;
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto open = reporter.rates.find("BM_OpenWithTemporaryCopies"), zlib = reporter.rates.find("BM_ZlibInflateAlone");
    if (open != reporter.rates.end() && zlib != reporter.rates.end())
        std::printf("open with temporary copies runs at %.2f of zlib's own inflate rate\n", open->second / zlib->second);
    for (const char* count : {"10000", "65535"}) {
        auto ours = reporter.times.find(std::string("BM_OpenTinyFiles/") + count);
        auto alone = reporter.times.find(std::string("BM_CreateTinyFilesAlone/") + count);
        if (ours != reporter.times.end() && alone != reporter.times.end())
            std::printf("open of %s one-byte files: %.0f ms, %.2fx the file system alone (%.0f ms)\n", count,
                        ours->second, ours->second / alone->second, alone->second);
    }
    auto distinct = reporter.cpuTimes.find("BM_OpenTinyFiles/10000");
    for (const char* count : {"5000", "10000", "40000"}) {
        auto repeated = reporter.cpuTimes.find(std::string("BM_OpenOneNameRepeated/") + count);
        if (repeated != reporter.cpuTimes.end() && distinct != reporter.cpuTimes.end())
            std::printf("open of %s files of one bare name: %.0f ms of processor time, %.2fx 10000 distinct names\n",
                        count, repeated->second, repeated->second / distinct->second);
    }
    benchmark::Shutdown();
    return 0;
}
