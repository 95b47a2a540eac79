// How long the theme load waits for Pakvue: Pakvue is started (offscreen) on a theme package that the
// build made of the default theme, and the clock runs until the wait ends because the theme's seven files stand in
// its temporary folder; Pakvue is then ended, as the load ends it. The figure is to be read against
// the wait's cap.

#include "glimra/core/temporary_work_folder.h"
#include "glimra/core/theme_load.h"
#include "glimra/core/theme_unpack.h"
#include "glimra/gui/theme_package_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

void PakvueToTheSevenFiles(benchmark::State& state) {
    glimra_test::TemporaryWorkFolder folder;
    const fs::path program = folder.programFolder();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fs::copy_file(PAKVUE_EXECUTABLE, program / "pakvue");
    glimra::UnpackThemeBitmaps(folder.work(), false, false);
    const fs::path package = theme_package_fixture::buildThemePackage(folder.work());

    for (auto _ : state) {
        glimra::extractWithPakvue(program / "pakvue", program, package);
        state.PauseTiming();
        if (!fs::exists(program / "TEMP" / "xxAppCtrl.aif")) state.SkipWithError("the seven files did not all come");
        glimra::removeTemporaryFolder(program);
        state.ResumeTiming();
    }
}
BENCHMARK(PakvueToTheSevenFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
