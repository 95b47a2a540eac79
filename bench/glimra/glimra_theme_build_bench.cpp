// One whole theme package build of the default theme from a warm work folder (the theme unpacked, a
// desktop top for every scheme and a background there, one build done before), as "Build" runs it:
// 22 phone-side files, the install notice and description, the five bmconv runs and the makesis run.
// The counters give the time of the bmconv steps and of the makesis run (with the copy of its
// package), taken from the build's own progress points, and their shares of the whole.

#include "glimra/core/temporary_work_folder.h"
#include "glimra/gui/theme_package_fixture.h"
#include "glimra/core/build_steps.h"
#include "glimra/core/theme_build.h"
#include "glimra/core/theme_unpack.h"
#include "platform/bitmap/bitmap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// Progress values that close a stretch of the build, and the stretch they close.
enum class Stretch { Other, Bmconv, Makesis };
const std::map<int, Stretch> kStretchEndingAt = {
    {23, Stretch::Bmconv},  // step 5: menu folders
    {60, Stretch::Bmconv},  // steps 0 and 1: the tool and EidPic
    {70, Stretch::Bmconv},  // step 2: background
    {85, Stretch::Bmconv},  // steps 3 and 4: Avkon and AvkonEx
    {100, Stretch::Makesis},
};

void WholeBuild(benchmark::State& state) {
    glimra_test::TemporaryWorkFolder folder;
    glimra::UnpackThemeBitmaps(folder.work(), false, false);
    theme_package_fixture::addSessionPictures(folder.work());
    const glimra::ThemeBuildRequest request{"Default theme", "default", "Theme created with:\nProgram: Glimra\n", "", '1'};
    if (!glimra::buildThemePackage(folder.work(), request, [](int) {})) throw std::runtime_error("the warm-up build failed");

    std::map<Stretch, Clock::duration> spent;
    for (auto _ : state) {
        Clock::time_point last = Clock::now();
        const bool built = glimra::buildThemePackage(folder.work(), request, [&](int percent) {
            const Clock::time_point now = Clock::now();
            const auto stretch = kStretchEndingAt.find(percent);
            spent[stretch == kStretchEndingAt.end() ? Stretch::Other : stretch->second] += now - last;
            last = now;
        });
        if (!built) state.SkipWithError("the build made no package");
    }
    const auto milliseconds = [&](Stretch stretch) {
        return std::chrono::duration<double, std::milli>(spent[stretch]).count() / static_cast<double>(state.iterations());
    };
    const double whole = milliseconds(Stretch::Other) + milliseconds(Stretch::Bmconv) + milliseconds(Stretch::Makesis);
    state.counters["bmconv_ms"] = milliseconds(Stretch::Bmconv);
    state.counters["makesis_ms"] = milliseconds(Stretch::Makesis);
    state.counters["bmconv_share_%"] = 100 * milliseconds(Stretch::Bmconv) / whole;
    state.counters["makesis_share_%"] = 100 * milliseconds(Stretch::Makesis) / whole;
}
BENCHMARK(WholeBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
