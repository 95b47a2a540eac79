// Pakvue started with no package and a placement file of its main window in its Windows folder, timed
// from the moment before the start to the window's first paint reaching its screen, with the child's
// peak memory by then. A placement that does not fit the screen must start as fast and as small as no
// placement at all: the window is cut to the screen, not drawn at the stored size.
//
// The first paint is seen without any change to the program: Qt's own painting log, switched on through
// the environment and read from the child's error output, says "Flushing ... of pakvue::TFormMain" once
// the window's first paint is drawn and handed to the screen. The child is then stopped with SIGTERM as
// from outside (its close saves the placement, read back as the window's saved size) and reaped.

#include "pakvue_placement_bench.h"

#include "platform/core/ini.h"
#include "support/offscreen_child.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A stored placement (none for the reference) and the figure's name; scripts/bench tells figures by the
// name before the first "/", so each placement has a name of its own. The offscreen platform caps no
// window: one of 100000x100000 gets no backing store at all and starts fast even when it is not cut, so
// 32767x32767, the size a display server cut the old window to, stands beside it to show the cost of an
// uncut window (about 4 GB and seconds here).
struct Placement {
    const char* figure;
    bool stored;
    int left, top, width, height;
};

constexpr std::array kPlacements{
    Placement{"BarePakvueStartToPaint", false, 0, 0, 0, 0},
    Placement{"PakvueStartToPaintFitting", true, 40, 30, 640, 400},
    Placement{"PakvueStartToPaintHuge", true, 0, 0, 100000, 100000},
    Placement{"PakvueStartToPaintLargest", true, 0, 0, 32767, 32767},
    Placement{"PakvueStartToPaintFarOff", true, -5000, -5000, 640, 400},
};
constexpr const Placement& kReference = kPlacements.front();

constexpr std::string_view kPaintingLog = "QT_LOGGING_RULES=qt.widgets.painting.info=true";
constexpr char kSection[] = "TFormMain";

// Long enough for the old 32767x32767 window (10 to 30 s), so a return of it shows as a figure.
constexpr auto kPaintDeadline = std::chrono::seconds(60);

// The child's error output through a pipe, read as it comes so the child never blocks on a full pipe.
class ErrorOutput {
public:
    ErrorOutput() {
        if (::pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
    }
    ~ErrorOutput() {
        closeWriteEnd();
        if (ends_[0] >= 0) ::close(ends_[0]);
    }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;

    bool open() const { return ends_[0] >= 0; }
    int writeEnd() const { return ends_[1]; }
    // Once the child holds its copy, so the output ends with the child.
    void closeWriteEnd() {
        if (ends_[1] >= 0) ::close(ends_[1]);
        ends_[1] = -1;
    }

    // Reads until a whole line holds both pieces (true), or the output ends or the deadline passes.
    bool waitForLine(std::string_view first, std::string_view then, Clock::time_point deadline) {
        std::size_t lineStart = 0;
        for (;;) {
            for (std::size_t end; (end = text_.find('\n', lineStart)) != std::string::npos; lineStart = end + 1) {
                const std::string_view line = std::string_view(text_).substr(lineStart, end - lineStart);
                const std::size_t at = line.find(first);
                if (at != std::string_view::npos && line.find(then, at) != std::string_view::npos) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || !readSome(static_cast<int>(left.count()) + 1)) return false;
        }
    }

    void readToEnd() {
        while (readSome(-1)) {}
    }

private:
    bool readSome(int timeoutMs) {
        pollfd ready{ends_[0], POLLIN, 0};
        if (::poll(&ready, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t got = ::read(ends_[0], buffer, sizeof buffer);
        if (got <= 0) return false;
        text_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int ends_[2];
    std::string text_;
};

// A Windows folder of its own for the benchmark, with the placement file laid anew before each start
// (the close of the start before has rewritten it).
struct WindowsFolder {
    fs::path root = fs::temp_directory_path() / ("pakvue-placement-bench-" + std::to_string(::getpid()));
    fs::path placementFile = root / "pakvue.INI";

    WindowsFolder() { fs::create_directories(root); }
    ~WindowsFolder() { fs::remove_all(root); }

    // False when the file cannot be written.
    bool lay(const Placement& placement) const {
        fs::remove(placementFile);
        if (!placement.stored) return true;
        for (const auto& [key, value] : {std::pair{"Left", placement.left}, {"Top", placement.top},
                                         {"Width", placement.width}, {"Height", placement.height},
                                         {"WindowState", 0}})
            if (platform::iniWriteInt(placementFile, kSection, key, value)) return false;
        return true;
    }
};

void startToPaint(benchmark::State& state, const Placement& placement) {
    if (placement.stored) state.SetLabel(std::string("vs ") + kReference.figure);
    const WindowsFolder windows;
    double cpuMs = 0, peakMiB = 0;
    for (auto _ : state) {
        ErrorOutput output;
        if (!windows.lay(placement) || !output.open()) {
            state.SkipWithError("no placement file or no pipe for the error output");
            return;
        }
        const auto began = Clock::now();
        const pid_t pid = bench_support::startOffscreen(PAKVUE_EXECUTABLE, {}, windows.root,
                                                        {{std::string(kPaintingLog)}, output.writeEnd()});
        output.closeWriteEnd();
        if (pid < 0) {
            state.SkipWithError("pakvue cannot be started");
            return;
        }
        const bool painted = output.waitForLine("Flushing QRegion(", "of pakvue::TFormMain(", began + kPaintDeadline);
        const auto paintedAt = Clock::now();
        peakMiB = std::max(peakMiB, bench_support::peakMiBOf("/proc/" + std::to_string(pid) + "/status"));
        ::kill(pid, painted ? SIGTERM : SIGKILL);
        output.readToEnd();
        cpuMs += bench_support::reapCpuMs(pid, false);
        if (!painted) {
            state.SkipWithError("the window was not painted within 60 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(paintedAt - began).count());
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = peakMiB;
    // What the close saved: the placement as the window took it.
    for (const char* key : {"Left", "Top", "Width", "Height"})
        state.counters[std::string("saved_") + key] = platform::iniReadInt(windows.placementFile, kSection, key, 0);
}

[[maybe_unused]] const bool registered = [] {
    for (const Placement& placement : kPlacements)
        benchmark::RegisterBenchmark(placement.figure, startToPaint, placement)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(7)
            ->Repetitions(3);
    return true;
}();

}  // namespace

namespace pakvue_placement_bench {

void printRatios(const std::map<std::string, double>& times, const std::map<std::string, double>& peaks) {
    auto of = [](const std::map<std::string, double>& figures, const std::string& name) {
        const auto found = figures.find(name);
        return found == figures.end() ? 0.0 : found->second;
    };
    const double time = of(times, kReference.figure), peak = of(peaks, kReference.figure);
    if (time <= 0 || peak <= 0) return;
    std::printf("start to first paint, no placement file: %.0f ms, %.1f MiB\n", time, peak);
    for (const Placement& placement : std::span(kPlacements).subspan(1)) {
        const double placedTime = of(times, placement.figure), placedPeak = of(peaks, placement.figure);
        if (placedTime > 0 && placedPeak > 0)
            std::printf("  %-26s %.0f ms (%.2fx), %.1f MiB (%.2fx)\n", placement.figure, placedTime, placedTime / time,
                        placedPeak, placedPeak / peak);
    }
}

}  // namespace pakvue_placement_bench
