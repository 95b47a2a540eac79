// Glimra's start as the user sees it: the program is started (offscreen) from a program folder of its own
// with an empty Windows folder, and the clock stops when the default theme's 544 bitmaps stand in its work
// folder; the figure runs from the moment before the start to the newest bitmap's modification time, so
// the watcher's polling adds nothing. The program is then ended. The reference is a bare Qt program
// that shows a window and ends, timed from its start to its end. The processor time each child used
// ("child_cpu_ms", user and system) is given beside the wall-clock figure, which swells on a loaded
// machine. GLIMRA in the environment names another build of the program to time, for a comparison.

#include "glimra/core/work_folder.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/paths.h"
#include "support/offscreen_child.h"

#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

struct ProgramFolder {
    fs::path root = fs::temp_directory_path() / ("glimra-startup-bench-" + std::to_string(::getpid()));
    fs::path windows = root / "windows";
    fs::path program = root / "program" / "glimra";

    ProgramFolder() {
        fs::create_directories(program.parent_path());
        const char* other = std::getenv("GLIMRA");
        fs::copy_file(other ? other : GLIMRA_EXECUTABLE, program, fs::copy_options::overwrite_existing);
    }
    ~ProgramFolder() { fs::remove_all(root); }

    fs::path workFolder() const { return windows / "Temp" / "WorkDir"; }

    // The bitmaps of the three sub-folders, by the names the unpack gives them.
    std::vector<fs::path> bitmaps() const {
        std::vector<fs::path> files;
        auto add = [&](std::string_view folder, int count) {
            for (int i = 0; i < count; ++i)
                files.push_back(workFolder() / platform::localPath(glimra::indexedBitmapName(folder, i)));
        };
        add(glimra::kAvkonFolder, glimra::kAvkonBitmapCount);
        add(glimra::kSignalFolder, glimra::kSignalBitmapCount);
        add(glimra::kMenuFolder, glimra::kMenuBitmapCount);
        return files;
    }
};

bool allExist(const std::vector<fs::path>& files) {
    std::error_code error;
    return std::all_of(files.rbegin(), files.rend(), [&](const fs::path& file) { return fs::exists(file, error); });
}

Clock::time_point newest(const std::vector<fs::path>& files) {
    Clock::time_point latest{};
    for (const fs::path& file : files)
        latest = std::max(latest, std::chrono::file_clock::to_sys(fs::last_write_time(file)));
    return latest;
}

void BareQtStart(benchmark::State& state) {
    const ProgramFolder folder;
    double childCpuMs = 0;
    for (auto _ : state) {
        const auto begun = Clock::now();
        const pid_t pid = bench_support::startOffscreen(BARE_QT_EXECUTABLE, {}, folder.windows);
        if (pid < 0) {
            state.SkipWithError("the bare Qt program cannot be started");
            return;
        }
        childCpuMs += bench_support::reapCpuMs(pid, false);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begun).count());
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(childCpuMs, benchmark::Counter::kAvgIterations);
}

void GlimraStartToThemeUnpacked(benchmark::State& state) {
    const ProgramFolder folder;
    const std::vector<fs::path> bitmaps = folder.bitmaps();
    double childCpuMs = 0;
    for (auto _ : state) {
        fs::remove_all(folder.windows);  // every start finds no work folder, as after a close
        fs::create_directories(folder.windows);
        const auto begun = Clock::now();
        const pid_t pid = bench_support::startOffscreen(folder.program.string(), {}, folder.windows);
        if (pid < 0) {
            state.SkipWithError("glimra cannot be started");
            return;
        }
        const auto deadline = begun + std::chrono::seconds(20);
        while (!allExist(bitmaps) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const bool unpacked = Clock::now() < deadline;
        childCpuMs += bench_support::reapCpuMs(pid, true);
        if (!unpacked) {
            state.SkipWithError("the theme's bitmaps did not appear within 20 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(newest(bitmaps) - begun).count());
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(childCpuMs, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BareQtStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(GlimraStartToThemeUnpacked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

BENCHMARK_MAIN();
