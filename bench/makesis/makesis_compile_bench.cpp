// A whole makesis run (read the description and its sources, deflate on every core, write the package)
// on 100 files / 50 MiB of text, against zlib's compress2 of the same files at the same level on one
// core in this process. Both are timed by the wall clock, as a user waits for them, and the best of
// several repetitions counts. The last line gives makesis's time as a share of zlib's (below 1: faster
// than zlib alone on one core). MAKESIS in the environment names another build to measure instead.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <ctime>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int fileCount = 100;
constexpr std::size_t fileSize = 512 * 1024;  // 100 files, 50 MiB

// Text-like data: words drawn from a small vocabulary, so deflate has real work but finds matches.
std::string compressibleText(unsigned seed) {
    static const char* const words[] = {"package", "install", "symbian", "record", "phone", "theme", "bitmap",
                                        "folder", "system", "apps", "data", "language", "option", "header",
                                        "component", "0x10203040", "\r\n", "version", "file", "compress"};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(words)) - 1);
    std::string text;
    text.reserve(fileSize + 16);
    while (text.size() < fileSize) {
        text += words[pick(random)];
        text += ' ';
    }
    text.resize(fileSize);
    return text;
}

struct Corpus {
    fs::path folder;
    std::vector<std::string> files;

    Corpus() {
        folder = fs::temp_directory_path() / ("makesis-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream description(folder / "bench.pkg", std::ios::binary);
        description << "&EN\r\n#{\"Bench\"},(0x10203040),1,0,0\r\n";
        for (int i = 0; i < fileCount; ++i) {
            files.push_back(compressibleText(static_cast<unsigned>(i)));
            std::string name = "file" + std::to_string(i) + ".txt";
            std::ofstream(folder / name, std::ios::binary) << files.back();
            description << "\"" << name << "\"-\"!:\\system\\apps\\bench\\" << name << "\"\r\n";
        }
    }
    ~Corpus() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    std::int64_t bytes() const { return static_cast<std::int64_t>(fileCount * fileSize); }
};

Corpus& corpus() {
    static Corpus instance;
    return instance;
}

double makesisSeconds = 0;
double zlibSeconds = 0;

double wallSeconds() {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Seconds from start to end of the child, or a negative value when it failed.
double runMakesis(const fs::path& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const char* chosen = std::getenv("MAKESIS");
    std::string program = chosen ? chosen : MAKESIS_EXECUTABLE;
    std::string description = "bench.pkg";
    char* argv[] = {program.data(), description.data(), nullptr};
    char* environment[] = {nullptr};
    pid_t child = 0;
    double start = wallSeconds();
    bool started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environment) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (!started || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return wallSeconds() - start;
}

void MakesisWholeRun(benchmark::State& state) {
    Corpus& data = corpus();
    for (auto _ : state) {
        double seconds = runMakesis(data.folder);
        if (seconds < 0) state.SkipWithError("makesis failed");
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * data.bytes());
}

void ZlibDeflateAlone(benchmark::State& state) {
    Corpus& data = corpus();
    std::vector<Bytef> stream(compressBound(fileSize));
    for (auto _ : state) {
        double start = wallSeconds();
        for (const std::string& file : data.files) {
            uLongf size = static_cast<uLongf>(stream.size());
            compress2(stream.data(), &size, reinterpret_cast<const Bytef*>(file.data()), file.size(), Z_DEFAULT_COMPRESSION);
            benchmark::DoNotOptimize(size);
        }
        state.SetIterationTime(wallSeconds() - start);
    }
    state.SetBytesProcessed(state.iterations() * data.bytes());
}

// The best repetition of each, kept for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            double& best = run.benchmark_name().rfind("MakesisWholeRun", 0) == 0 ? makesisSeconds : zlibSeconds;
            if (best == 0 || seconds < best) best = seconds;
        }
    }
};

constexpr int repetitions = 7;

}  // namespace

BENCHMARK(MakesisWholeRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(repetitions);
BENCHMARK(ZlibDeflateAlone)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(repetitions);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (makesisSeconds > 0 && zlibSeconds > 0) {
        double megabytes = static_cast<double>(corpus().bytes()) / 1e6;
        std::printf("makesis takes %.2fx the time of zlib alone on one core (%.0f ms against %.0f ms; %.1f MB/s "
                    "against %.1f MB/s)\n",
                    makesisSeconds / zlibSeconds, makesisSeconds * 1e3, zlibSeconds * 1e3, megabytes / makesisSeconds,
                    megabytes / zlibSeconds);
    }
    benchmark::Shutdown();
    return 0;
}
