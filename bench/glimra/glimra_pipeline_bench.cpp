// What the window waits for at start-up and in a build: the default unpack (508 + 12 + 24 bitmaps
// through three bmconv runs) and the Avkon build step (four masks and the 508-bitmap Avkon.mbm), each
// with the carried bmconv written into a work folder of its own. The work folder lies where WINDIR
// says, below TMPDIR here.

#include "glimra/core/temporary_work_folder.h"
#include "glimra/core/build_steps.h"
#include "glimra/core/theme_unpack.h"
#include "glimra/core/work_folder_removal.h"

#include <benchmark/benchmark.h>

namespace {

using BenchFolder = glimra_test::TemporaryWorkFolder;

// Every start finds no work folder, since the last close removed it.
void DefaultUnpack(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        glimra::removeWorkFolder(folder.work(), *glimra::claimWorkFolder());
        folder.work() = glimra::setUpWorkFolder();
        state.ResumeTiming();
        benchmark::DoNotOptimize(glimra::UnpackThemeBitmaps(folder.work(), false, false));
    }
}
BENCHMARK(DefaultUnpack)->Unit(benchmark::kMillisecond);

void AvkonBuildStep(benchmark::State& state) {
    BenchFolder folder;
    glimra::UnpackThemeBitmaps(folder.work(), false, false);
    for (auto _ : state) glimra::PrepareBuildStep(folder.work(), glimra::BuildStep::Avkon, '1');
}
BENCHMARK(AvkonBuildStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
