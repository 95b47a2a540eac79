// The save behind "Сохранить" and the close: every value into its key, then the popup captions read
// back. The file holds many keys of other programs in section General and none of Glimra's, so each
// of Glimra's keys is appended at the end of that long section and section Other is added.

#include "glimra/core/settings.h"
#include "platform/core/codepage.h"
#include "platform/temporary_folder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

std::string settingsOfManyKeys(std::int64_t keys) {
    std::string bytes = "[General]\r\n";
    for (std::int64_t i = 0; i < keys; ++i) bytes += "Extra" + std::to_string(i) + "=1\r\n";
    return bytes;
}

glimra::Settings pageValues() {
    glimra::Settings settings;
    settings.editors = {"gimp", "kolourpaint", ""};
    settings.defaultEditor = 2;
    settings.labels = {"GIMP", "KP", ""};
    settings.separatePictures = true;
    settings.defaultFont = "/home/me/font.gdr";
    return settings;
}

void CloseTimeSave(benchmark::State& state) {
    TemporaryFolder folder;
    platform::setAnsiCodePage("CP1251");
    const std::string before = settingsOfManyKeys(state.range(0));
    const std::filesystem::path file = folder.root() / "Settings.ini";
    const glimra::Settings settings = pageValues();
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
        state.ResumeTiming();
        glimra::saveSettings(file, settings);
        benchmark::DoNotOptimize(glimra::readPopupCaptions(file));
    }
    state.counters["file_KB"] = static_cast<double>(before.size()) / 1000.0;
    state.SetComplexityN(state.range(0));
}
// 20,000 and 40,000 keys (280 and 580 KB) and a file of 10 MB.
BENCHMARK(CloseTimeSave)->Arg(20000)->Arg(40000)->Arg(700000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
