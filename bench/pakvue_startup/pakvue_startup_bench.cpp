// The whole start of Pakvue as Glimra uses it: the program is started (offscreen) with a package of
// about 1 MB as its one argument, and the clock stops when the last temporary copy stands in place.
// Copies are renamed into place whole, so a copy that exists with its full size is done; the figure runs
// from the moment before the start to the newest copy's modification time, so the watcher's own polling
// adds nothing. The program is then ended, as Glimra ends it. The wall-clock figure (manual timing) is
// the one to keep well under Glimra's 300 ms wait; on a loaded machine it swells, so the processor time
// the child used until it was ended ("child_cpu_ms", user and system) is given beside it.

#include "sis_fixture.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

constexpr int kFileCount = 16;
constexpr std::size_t kFileSize = 64 * 1024;  // random bytes: the package is about 1 MB

struct ProgramFolder {
    fs::path root;
    fs::path package;
    std::vector<std::string> names;

    ProgramFolder() {
        root = fs::temp_directory_path() / ("pakvue-startup-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "windows");
        fs::copy_file(PAKVUE_EXECUTABLE, root / "pakvue", fs::copy_options::overwrite_existing);

        sis_fixture::Package built;
        std::mt19937 random(7);
        for (int i = 0; i < kFileCount; ++i) {
            std::string content(kFileSize, '\0');
            for (char& byte : content) byte = static_cast<char>(random());
            names.push_back("file" + std::to_string(i) + ".bin");
            const std::string destination = "!:\\system\\data\\" + names.back();
            built.records.push_back(sis_fixture::file(std::u16string(destination.begin(), destination.end()), content));
        }
        package = root / "bench package.sis";
        const auto bytes = built.build().bytes;
        std::ofstream(package, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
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
            if (fs::file_size(root / "TEMP" / name, error) != kFileSize || error) return false;
        return true;
    }
};

double milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

pid_t startPakvue(const ProgramFolder& folder) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("QT_QPA_PLATFORM=", 0) != 0 && text.rfind("WINDIR=", 0) != 0) environment.push_back(text);
    }
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("WINDIR=" + (folder.root / "windows").string());
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string program = (folder.root / "pakvue").string();
    std::string argument = folder.package.string();
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

void PakvueStartToFullTemporaryFolder(benchmark::State& state) {
    const ProgramFolder folder;
    double childCpuMs = 0;
    for (auto _ : state) {
        fs::remove_all(folder.root / "TEMP");
        const auto start = Clock::now();
        const pid_t pid = startPakvue(folder);
        if (pid < 0) {
            state.SkipWithError("pakvue cannot be started");
            return;
        }
        const auto deadline = start + std::chrono::seconds(10);
        while (!folder.allCopiesInPlace() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const bool filled = Clock::now() < deadline;
        ::kill(pid, SIGKILL);
        rusage usage{};
        ::wait4(pid, nullptr, 0, &usage);
        childCpuMs += milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
        if (!filled) {
            state.SkipWithError("the temporary folder was not filled within 10 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(folder.newestCopy() - start).count());
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(childCpuMs, benchmark::Counter::kAvgIterations);
    state.counters["package_bytes"] = static_cast<double>(fs::file_size(folder.package));
}

BENCHMARK(PakvueStartToFullTemporaryFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
