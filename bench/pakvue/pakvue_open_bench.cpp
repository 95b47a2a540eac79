// An open of a package holding about 50 MB of compressible files (reader plus temporary copies, as the
// window runs it) against zlib inflating the same streams into a ready buffer. Prints the ratio of the
// two median rates at the end; the aim is 0.8 or better.

#include "pakvue/core/package_reader.h"
#include "pakvue/core/temporary_copies.h"
#include "platform/core/codepage.h"

#include "sis_fixture.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace sis_fixture;

constexpr int kFiles = 50;
constexpr std::size_t kFileSize = 1 << 20;

// Text-like content that deflate shrinks about four times, different in every file.
std::string fileContent(int index) {
    static const char* const words[] = {"theme ", "bitmap ", "phone ", "screen ", "icon ", "package ", "menu ",
                                        "signal ", "battery ", "status ", "\n", "0x1F3A ", "desktop ", "font "};
    std::string text;
    text.reserve(kFileSize);
    std::uint32_t state = 2166136261u ^ static_cast<std::uint32_t>(index);
    while (text.size() < kFileSize) {
        state = state * 1664525u + 1013904223u;
        text += words[(state >> 16) % std::size(words)];
        if ((state & 0xFF) < 40) text += std::to_string(state >> 20);
    }
    text.resize(kFileSize);
    return text;
}

struct Fixture {
    Bytes package;
    std::size_t inflatedBytes = 0;
    fs::path folder;

    Fixture() {
        Package built;
        for (int index = 0; index < kFiles; ++index) {
            const std::string name = "file" + std::to_string(index) + ".txt";
            built.records.push_back(file(u"!:\\system\\data\\" + std::u16string(name.begin(), name.end()),
                                         fileContent(index)));
            inflatedBytes += kFileSize;
        }
        package = built.build().bytes;
        std::string pattern = (fs::temp_directory_path() / "pakvue-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = fs::path(pattern) / "TEMP";
        platform::setAnsiCodePage("UTF-8");
    }
    ~Fixture() {
        std::error_code error;
        fs::remove_all(folder.parent_path(), error);
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_OpenWithTemporaryCopies(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        if (pakvue::prepareTemporaryFolder(f.folder)) state.SkipWithError("no temporary folder");
        auto contents = pakvue::readPackage(f.package);
        auto outcome = pakvue::writeTemporaryCopies(f.package, *contents, f.folder);
        if (outcome.stop || !outcome.reports.empty()) state.SkipWithError("the open reported a problem");
        benchmark::DoNotOptimize(outcome);
    }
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

// Keeps each benchmark's median rate (a shared machine is noisy) so the ratio can be printed at the end.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                rates[run.run_name.function_name] = run.counters.at("bytes_per_second");
    }
    std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto open = reporter.rates.find("BM_OpenWithTemporaryCopies"), zlib = reporter.rates.find("BM_ZlibInflateAlone");
    if (open != reporter.rates.end() && zlib != reporter.rates.end())
        std::printf("open with temporary copies runs at %.2f of zlib's own inflate rate\n", open->second / zlib->second);
    benchmark::Shutdown();
    return 0;
}
