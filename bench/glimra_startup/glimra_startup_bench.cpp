// Glimra's start as the user sees it: the program is started (offscreen) from a program folder of its own
// with an empty Windows folder, and the clock stops when the default theme's 544 bitmaps stand in its work
// folder; the figure runs from the moment before the start to the newest bitmap's modification time, so
// the watcher's polling adds nothing. The program is then ended. The reference is a bare Qt program
// that shows a window and ends, timed from its start to its end. The processor time each child used
// ("child_cpu_ms", user and system) is given beside the wall-clock figure, which swells on a loaded
// machine. GLIMRA in the environment names another build of the program to time, for a comparison.

#include "glimra/core/work_dir.h"
#include "glimra/core/work_folder_names.h"
#include "platform/core/paths.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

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

double milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

pid_t start(const std::string& program, const fs::path& windows) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("QT_QPA_PLATFORM=", 0) != 0 && text.rfind("WINDIR=", 0) != 0) environment.push_back(text);
    }
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("WINDIR=" + windows.string());
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Ends (or waits for) the child and gives the processor time it used.
double reap(pid_t pid, bool end) {
    if (end) ::kill(pid, SIGKILL);
    rusage usage{};
    ::wait4(pid, nullptr, 0, &usage);
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

void BareQtStart(benchmark::State& state) {
    const ProgramFolder folder;
    double childCpuMs = 0;
    for (auto _ : state) {
        const auto begun = Clock::now();
        const pid_t pid = start(BARE_QT_EXECUTABLE, folder.windows);
        if (pid < 0) {
            state.SkipWithError("the bare Qt program cannot be started");
            return;
        }
        childCpuMs += reap(pid, false);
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
        const pid_t pid = start(folder.program.string(), folder.windows);
        if (pid < 0) {
            state.SkipWithError("glimra cannot be started");
            return;
        }
        const auto deadline = begun + std::chrono::seconds(20);
        while (!allExist(bitmaps) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const bool unpacked = Clock::now() < deadline;
        childCpuMs += reap(pid, true);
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
