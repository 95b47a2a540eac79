// The whole start of Pakvue as Glimra uses it: the program is started (offscreen) with a package of
// about 1 MB as its one argument, and the clock stops when the last temporary copy stands in place.
// Copies are renamed into place whole, so a copy that exists with its full size is done; the figure runs
// from the moment before the start to the newest copy's modification time, so the watcher's own polling
// adds nothing. The program is then ended, as Glimra ends it. The wall-clock figure (manual timing) is
// the one to keep well under Glimra's 300 ms wait; on a loaded machine it swells, so the processor time
// the child used until it was ended ("child_cpu_ms", user and system) is given beside it.

#include "sis_fixture.h"
#include "support/offscreen_child.h"

#include <benchmark/benchmark.h>
#include <unistd.h>


#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

pid_t startPakvue(const ProgramFolder& folder) {
    return bench_support::startOffscreen((folder.root / "pakvue").string(), {folder.package.string()},
                                         folder.root / "windows");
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
        childCpuMs += bench_support::reapCpuMs(pid, true);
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
