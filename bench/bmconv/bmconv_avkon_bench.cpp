// 508 small bitmaps at the depths of the theme's Avkon file (even ones "/c8", odd ones "/1", every
// 40th "/c12"): packed and unpacked in-process, and by the bmconv executable on command files, the
// unpack into an empty folder each time. BMCONV in the environment names another build to measure.

#include "platform/bitmap/bmp.h"
#include "platform/core/files.h"
#include "tools/bmconv/core/mbm_reader.h"
#include "tools/bmconv/core/mbm_writer.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bmconv::BitmapMode;
using bmconv::ColourFlag;

constexpr int kBitmapCount = 508;
constexpr std::array<std::pair<int, int>, 5> kSizes = {{{42, 29}, {44, 44}, {30, 40}, {44, 12}, {16, 16}}};

BitmapMode modeOf(int index) {
    // Every 40th index, 0 included, is 12-bit colour before the even/odd rule applies: 40 packs as
    // 12-bit, 41 as one-bit grey and 42 as 8-bit colour.
    if (index % 40 == 0) return {12, ColourFlag::colour};
    return index % 2 == 0 ? BitmapMode{8, ColourFlag::colour} : BitmapMode{1, ColourFlag::grey};
}

// Spells modeOf's choice for the same index as a command-file option, so both kinds of run pack
// the same depths.
std::string optionOf(int index) {
    if (index % 40 == 0) return "/c12";
    return index % 2 == 0 ? "/c8" : "/1";
}

// A flat background with a disc and a gradient band, like an icon over its transparent colour.
platform::Bitmap iconPicture(int index) {
    // Sizes cycle with the index: 0 and 5 are both 42 x 29, and 4 is 16 x 16.
    const auto [width, height] = kSizes[static_cast<std::size_t>(index) % kSizes.size()];
    // The background is magenta, with the disc drawn over it.
    platform::Bitmap picture(width, height, {255, 0, 255});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int dx = x - width / 2, dy = y - height / 2;
            // The disc test compares against width * height / 5: for 16 x 16 that is 51, a radius
            // just over 7 around (8, 8).
            if (dx * dx + dy * dy < width * height / 5)
                picture.setPixel(x, y, {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 5),
                                        static_cast<std::uint8_t>(index)});
        }
    return picture;
}

const std::vector<platform::BmpPicture>& pictures() {
    // Built once on first use and shared by every benchmark, so drawing the pictures stays out of
    // every measurement.
    static const std::vector<platform::BmpPicture> all = [] {
        std::vector<platform::BmpPicture> made;
        for (int i = 0; i < kBitmapCount; ++i) made.push_back({iconPicture(i), 3780, 3780});
        return made;
    }();
    return all;
}

bmconv::Bytes packAll() {
    std::vector<bmconv::PackedRecord> records;
    for (int i = 0; i < kBitmapCount; ++i)
        records.push_back(bmconv::packRecord(pictures()[static_cast<std::size_t>(i)], modeOf(i), {}, true));
    return bmconv::writeMbm(records);
}

void PackInProcess(benchmark::State& state) {
    // DoNotOptimize keeps the packed bytes from being discarded as unused work.
    for (auto _ : state) benchmark::DoNotOptimize(packAll());
    state.SetItemsProcessed(state.iterations() * kBitmapCount);
}
BENCHMARK(PackInProcess)->Unit(benchmark::kMillisecond);

void UnpackInProcess(benchmark::State& state) {
    // Packing happens once, outside the loop, so only reading the file and re-encoding each record
    // as a BMP is timed; mbm_bytes reports the file's size.
    const bmconv::Bytes file = packAll();
    state.counters["mbm_bytes"] = static_cast<double>(file.size());
    for (auto _ : state) {
        const auto contents = bmconv::readMbm(file);
        for (const auto& record : contents->records)
            benchmark::DoNotOptimize(platform::encodeBmp(bmconv::decodeRecord(*record)->picture));
    }
    state.SetItemsProcessed(state.iterations() * kBitmapCount);
}
BENCHMARK(UnpackInProcess)->Unit(benchmark::kMillisecond);

// A work folder as the theme builder lays it out: Avkon\000.bmp .. Avkon\507.bmp and both command files.
class WorkFolder {
public:
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "bmconv-bench-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so the pattern string becomes the new folder's
        // name; if it fails, the run aborts.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        fs::create_directories(root_ / "Avkon");
        fs::create_directories(root_ / "SIS");
        fs::create_directories(root_ / "Out");
        // pack.txt names the target and then one option-and-file line for each bitmap. unpack.txt
        // starts with /u and the file, then one output name for each bitmap. Every line ends in CR
        // LF.
        std::string pack = "SIS\\Avkon.mbm\r\n", unpack = "/u SIS\\Avkon.mbm\r\n";
        for (int i = 0; i < kBitmapCount; ++i) {
            char name[16];
            // %03d gives the names 000.bmp to 507.bmp.
            std::snprintf(name, sizeof name, "%03d.bmp", i);
            const auto bytes = platform::encodeBmp(pictures()[static_cast<std::size_t>(i)].bitmap);
            (void)platform::writeWholeFile(root_ / "Avkon" / name, bytes);
            pack += optionOf(i) + "Avkon\\" + name + "\r\n";
            unpack += std::string("Out\\") + name + "\r\n";
        }
        // Binary mode writes the CR LF endings exactly as built.
        std::ofstream(root_ / "pack.txt", std::ios::binary) << pack;
        std::ofstream(root_ / "unpack.txt", std::ios::binary) << unpack;
    }
    ~WorkFolder() {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code error;
        fs::remove_all(root_, error);
    }

    void emptyOutput() const {
        // Each unpack starts from an empty Out folder, so every run writes all 508 files anew.
        fs::remove_all(root_ / "Out");
        fs::create_directories(root_ / "Out");
    }

    int run(const char* commandFile) const {
        const char* chosen = std::getenv("BMCONV");
        // A BMCONV variable in the environment wins over BMCONV_EXECUTABLE, which is fixed when
        // the bench is compiled.
        const char* program = chosen ? chosen : BMCONV_EXECUTABLE;
        const pid_t child = ::fork();
        // The child changes into the work folder so the command file's relative paths resolve,
        // then runs the program; it exits with 127 if either step fails.
        if (child == 0) {
            if (::chdir(root_.c_str()) != 0) ::_exit(127);
            ::execl(program, program, commandFile, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Gives the child's exit code, or -1 when it did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    fs::path root_;
};

void PackProcess(benchmark::State& state) {
    // The folder is set up before the timing loop, so each iteration times only one bmconv run of
    // pack.txt.
    const WorkFolder folder;
    for (auto _ : state)
        if (folder.run("pack.txt") != 0) state.SkipWithError("bmconv failed");
    state.SetItemsProcessed(state.iterations() * kBitmapCount);
}
// Real time is used because the work happens in a child process, which the benchmark's own CPU
// clock does not count.
BENCHMARK(PackProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void UnpackProcess(benchmark::State& state) {
    const WorkFolder folder;
    // One pack before the loop makes the file that every unpack reads.
    if (folder.run("pack.txt") != 0) state.SkipWithError("bmconv failed");
    for (auto _ : state) {
        // Emptying Out is kept out of the timing.
        state.PauseTiming();
        folder.emptyOutput();
        state.ResumeTiming();
        if (folder.run("unpack.txt") != 0) state.SkipWithError("bmconv failed");
    }
    state.SetItemsProcessed(state.iterations() * kBitmapCount);
}
BENCHMARK(UnpackProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
