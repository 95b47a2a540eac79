// The whole start of Pakvue as Glimra uses it: the program is started (offscreen) with a package as its
// one argument, and the clock stops when the last temporary copy stands in place with its full size;
// the program is then ended, as Glimra ends it. The figure runs from the moment before the start to the
// newest copy's modification time, so the watcher's own polling adds nothing. Two packages: about 1 MB
// of random files (Glimra's 300 ms wait must stay well above it) and about 12 MB in 100 compressible
// files. Beside each start: the processor time the child used and its peak memory.
//
// References measured in the same run: zlib inflating the same streams into a ready buffer, a bare Qt
// window started and shown, and the earlier Pakvue when PAKVUE_EARLIER names its executable. The ratios
// are printed at the end.

#include "pakvue_placement_bench.h"
#include "support/core/sis_fixture.h"
#include "support/offscreen_child.h"
#include "text_content.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

struct PackageKind {
    const char* name;
    int files;
    std::size_t fileSize;
    bool random;  // random bytes (deflate keeps them as they are) or text that shrinks about four times
};

constexpr PackageKind kSmall{"1MB", 16, 64 * 1024, true};
constexpr PackageKind kLarge{"12MB", 100, 576 * 1024, false};

std::string contentOf(const PackageKind& kind, int index, std::mt19937& random) {
    if (!kind.random) return pakvue_bench::textContent(index, kind.fileSize);
    std::string content(kind.fileSize, '\0');
    for (char& byte : content) byte = static_cast<char>(random());
    return content;
}

// A program folder with the program and one package in it.
struct ProgramFolder {
    fs::path root;
    fs::path program;
    fs::path package;
    sis_fixture::Bytes packageBytes;
    std::vector<std::string> names;
    std::size_t fileSize;

    ProgramFolder(const PackageKind& kind, const fs::path& executable, const std::string& label) : fileSize(kind.fileSize) {
        root = fs::temp_directory_path() / ("pakvue-startup-bench-" + std::to_string(::getpid()) + "-" + label);
        fs::create_directories(root / "windows");
        program = root / "pakvue";
        fs::copy_file(executable, program, fs::copy_options::overwrite_existing);

        sis_fixture::Package built;
        std::mt19937 random(7);
        for (int i = 0; i < kind.files; ++i) {
            names.push_back("file" + std::to_string(i) + ".bin");
            const std::string destination = "!:\\system\\data\\" + names.back();
            built.records.push_back(
                sis_fixture::file(std::u16string(destination.begin(), destination.end()), contentOf(kind, i, random)));
        }
        package = root / "bench package.sis";
        packageBytes = built.build().bytes;
        std::ofstream(package, std::ios::binary)
            .write(reinterpret_cast<const char*>(packageBytes.data()), static_cast<std::streamsize>(packageBytes.size()));
    }
    ~ProgramFolder() { fs::remove_all(root); }

    Clock::time_point newestCopy() const {
        Clock::time_point newest{};
        for (const std::string& name : names)
            newest = std::max(newest, std::chrono::file_clock::to_sys(fs::last_write_time(root / "TEMP" / name)));
        return newest;
    }

    bool allCopiesInPlace() const {
        std::error_code error;
        for (const std::string& name : names)
            if (fs::file_size(root / "TEMP" / name, error) != fileSize || error) return false;
        return true;
    }
};

constexpr auto kSettle = std::chrono::milliseconds(150);  // the window finishes its start meanwhile

void startToLastCopy(benchmark::State& state, const PackageKind& kind, const fs::path& executable,
                     const std::string& label) {
    const ProgramFolder folder(kind, executable, label);
    double cpuMs = 0, peakMiB = 0;
    for (auto _ : state) {
        fs::remove_all(folder.root / "TEMP");
        const auto began = Clock::now();
        const pid_t pid = bench_support::startOffscreen(folder.program.string(), {folder.package.string()}, folder.root / "windows");
        if (pid < 0) {
            state.SkipWithError("pakvue cannot be started");
            return;
        }
        const auto deadline = began + std::chrono::seconds(20);
        while (!folder.allCopiesInPlace() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const bool filled = Clock::now() < deadline;
        std::this_thread::sleep_for(kSettle);
        peakMiB = std::max(peakMiB, bench_support::peakMiBOf("/proc/" + std::to_string(pid) + "/status"));
        cpuMs += bench_support::reapCpuMs(pid, true);
        if (!filled) {
            state.SkipWithError("the temporary folder was not filled within 20 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(folder.newestCopy() - began).count());
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = peakMiB;
    state.counters["package_MB"] = static_cast<double>(folder.packageBytes.size()) / 1e6;
    state.counters["largest_file_MiB"] = static_cast<double>(kind.fileSize) / (1024.0 * 1024.0);
}

void PakvueStartToLastCopy(benchmark::State& state, const PackageKind& kind) {
    startToLastCopy(state, kind, PAKVUE_EXECUTABLE, "now");
}

void EarlierPakvueStartToLastCopy(benchmark::State& state, const PackageKind& kind) {
    const char* earlier = std::getenv("PAKVUE_EARLIER");
    if (earlier == nullptr || !fs::exists(earlier)) {
        state.SkipWithError("PAKVUE_EARLIER names no executable");
        return;
    }
    startToLastCopy(state, kind, earlier, "earlier");
}

// A bare Qt window: started, shown, activated, ended by itself; it leaves its own status behind.
void BareQtWindowStart(benchmark::State& state) {
    const fs::path windows = fs::temp_directory_path() / ("pakvue-startup-bench-bare-" + std::to_string(::getpid()));
    fs::create_directories(windows);
    const fs::path status = windows / "status";
    double peakMiB = 0;
    for (auto _ : state) {
        const auto began = Clock::now();
        const pid_t pid = bench_support::startOffscreen(BARE_QT_EXECUTABLE, {status.string()}, windows);
        if (pid < 0) {
            state.SkipWithError("the bare window cannot be started");
            return;
        }
        bench_support::reapCpuMs(pid, false);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        peakMiB = std::max(peakMiB, bench_support::peakMiBOf(status));
    }
    state.counters["peak_MiB"] = peakMiB;
    fs::remove_all(windows);
}

// The floor of the large package's work: zlib alone inflating its streams into a ready buffer.
void ZlibInflateAlone(benchmark::State& state, const PackageKind& kind) {
    sis_fixture::Package built;
    std::mt19937 random(7);
    std::vector<sis_fixture::Bytes> streams;
    for (int i = 0; i < kind.files; ++i) {
        const std::string content = contentOf(kind, i, random);
        streams.push_back(sis_fixture::zlibStream(sis_fixture::Bytes(content.begin(), content.end())));
    }
    std::vector<std::uint8_t> out(kind.fileSize);
    for (auto _ : state) {
        for (const auto& stream : streams) {
            uLongf size = static_cast<uLongf>(out.size());
            if (uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size())) != Z_OK)
                state.SkipWithError("zlib failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
}

BENCHMARK_CAPTURE(PakvueStartToLastCopy, 1MB, kSmall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(PakvueStartToLastCopy, 12MB, kLarge)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(3);
BENCHMARK_CAPTURE(EarlierPakvueStartToLastCopy, 12MB, kLarge)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(3);
BENCHMARK(BareQtWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(3);
BENCHMARK_CAPTURE(ZlibInflateAlone, 12MB, kLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7)->Repetitions(3);

// Keeps each benchmark's median time and peak memory, so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!single && !median) continue;
            const std::string& args = run.run_name.args;
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            times[name] = run.GetAdjustedRealTime();
            if (run.counters.count("peak_MiB")) peaks[name] = run.counters.at("peak_MiB");
        }
    }
    std::map<std::string, double> times;
    std::map<std::string, double> peaks;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto time = [&](const std::string& name) { return reporter.times.count(name) ? reporter.times[name] : 0.0; };
    const double ours = time("PakvueStartToLastCopy/12MB"), earlier = time("EarlierPakvueStartToLastCopy/12MB"),
                 zlib = time("ZlibInflateAlone/12MB"), bare = time("BareQtWindowStart");
    if (ours > 0 && zlib > 0) std::printf("12 MB start to last copy: %.0f ms, %.2fx zlib alone (%.0f ms)\n", ours, ours / zlib, zlib);
    if (ours > 0 && earlier > 0) std::printf("  %.2fx the earlier Pakvue (%.0f ms)\n", ours / earlier, earlier);
    if (ours > 0 && bare > 0) std::printf("  %.2fx a bare Qt window start (%.0f ms)\n", ours / bare, bare);
    const double ourPeak = reporter.peaks["PakvueStartToLastCopy/12MB"], barePeak = reporter.peaks["BareQtWindowStart"];
    if (ourPeak > 0 && barePeak > 0)
        std::printf("12 MB peak memory: %.1f MiB; a bare Qt window %.1f MiB; the largest file %.2f MiB; earlier %.1f MiB\n",
                    ourPeak, barePeak, static_cast<double>(kLarge.fileSize) / (1024.0 * 1024.0),
                    reporter.peaks["EarlierPakvueStartToLastCopy/12MB"]);
    pakvue_placement_bench::printRatios(reporter.times, reporter.peaks);
    benchmark::Shutdown();
    return 0;
}
