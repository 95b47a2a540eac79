// The preview's composition without a window: a paint's layout and order, the eight frames of the
// animation, both background variants, missing files, a scheme change and a battery changed between a
// paint and a tick.

#include "glimra/core/build_steps.h"
#include "glimra/core/preview.h"
#include "glimra/core/theme_unpack.h"
#include "picture_files.h"
#include "work_folder_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace glimra_test {
namespace {

using platform::Bitmap;
using platform::Rgb;

// The screen's fill colour before a paint, so any pixel still showing it was touched by no step.
constexpr Rgb kUntouched{1, 2, 3};
constexpr Rgb kTop1{10, 20, 30};
constexpr Rgb kTop3{40, 50, 60};
// The battery's (0,0) colour, which a transparent draw leaves out.
constexpr Rgb kBatteryKey{255, 0, 255};
constexpr Rgb kBatteryBody{90, 90, 90};
constexpr Rgb kNoSignal{250, 0, 0};
constexpr Rgb kSignalKey{0, 0, 0};
constexpr std::uint8_t kBackgroundBlue = 77;
constexpr Rgb kBlueSkyBar{172, 162, 191};

// Red steps by 40 per icon (40 to 200), so each of the five strength icons has its own colour.
Rgb strength(int icon) { return {static_cast<std::uint8_t>(40 * icon), 200, 0}; }

// The battery's charge area (columns 11 to 38, rows 4 to 8) tells its column; its corner (38,4) has the
// transparent colour, which an opaque copy keeps.
Bitmap battery(std::uint8_t charge, Rgb body = kBatteryBody) {
    // The charge area's colour (charge, x, 1) names its column, and the preview draws the battery
    // from screen column 132. Battery columns 11 to 38 therefore land on screen columns 143 to
    // 170.
    Bitmap picture = keyed(44, 12, body, kBatteryKey);
    for (int y = 4; y <= 8; ++y) {
        for (int x = 11; x <= 38; ++x) picture.setPixel(x, y, {charge, static_cast<std::uint8_t>(x), 1});
    }
    picture.setPixel(38, 4, kBatteryKey);
    return picture;
}

class PreviewTest : public WorkFolderTest {
protected:
    // Writes the pictures a paint reads: tops for schemes 1 and 3, a place-coded background, the
    // battery, the no-signal icon, five strength icons and the no-signal mask.
    PreviewTest() {
        putPicture(workFolder(), "Top1.bmp", Bitmap(176, 68, kTop1));
        putPicture(workFolder(), "Top3.bmp", Bitmap(176, 68, kTop3));
        putPicture(workFolder(), "Back.bmp", placeCoded(176, 132, kBackgroundBlue));
        putPicture(workFolder(), "Avkon\\445.bmp", battery(200));
        putPicture(workFolder(), "Signal\\000.bmp", Bitmap(32, 12, kNoSignal));
        for (int icon = 1; icon <= 5; ++icon) {
            putPicture(workFolder(), glimra::indexedBitmapName("Signal", icon), keyed(32, 12, strength(icon), kSignalKey));
        }
        Bitmap mask(32, 12, platform::kWhite);  // the no-signal icon shows in its left half only
        mask.fillRect({0, 0, 16, 12}, platform::kBlack);
        putPicture(workFolder(), "Signal\\006.bmp", mask);
    }

    // Runs a paint with two steps. The first prepares build step 6 for the scheme. The second
    // records each bar colour and a copy of the screen at label time, so a test can see what was
    // drawn before the labels.
    glimra::PreviewCanvasColours paint(char scheme = '1', bool bottomStrips = false) {
        const glimra::PreviewPaintSteps steps{
            [this, scheme] { glimra::PrepareBuildStep(workFolder(), 6, scheme); },
            [this](Bitmap& on, Rgb bar) {
                labelBars.push_back(bar);
                screenAtLabels = on;
            },
        };
        return glimra::paintPreview(workFolder(), {scheme, bottomStrips}, frame, steps, screen);
    }
    // Advances the animation by one frame on the same screen; the result tells whether the tick
    // drew.
    bool tick(char scheme = '1') { return glimra::animateStatusBar(workFolder(), scheme, frame, screen); }

    Bitmap screen{glimra::kPreviewWidth, glimra::kPreviewHeight, kUntouched};
    // The animation frame shared by paints and ticks; a tick advances it and a paint leaves it.
    unsigned char frame = 0;
    std::vector<Rgb> labelBars;
    Bitmap screenAtLabels;
};

// Starts from a freshly unpacked default theme with no desktop top. Under the masked no-signal
// icon drawn at x + 1, a black mask pixel shows the icon. Elsewhere the pixel keeps what was
// beneath: the top left of column 132, the battery from there on.
TEST_F(PreviewTest, RightAfterStartTheDefaultThemeShowsWithTheNoSignalIconAndAPlaceholderTop) {
    fs::remove_all(workFolder().path());
    workFolder() = glimra::setUpWorkFolder();
    glimra::UnpackThemeBitmaps(workFolder(), false, false);
    ASSERT_FALSE(fs::exists(work("Top1.bmp")));

    paint();

    const Bitmap top = loaded(work("Top1.bmp"));
    ASSERT_FALSE(top.empty()) << "the paint writes the placeholder desktop top";
    const Bitmap icon = loaded(work("Signal\\000.bmp"));
    const Bitmap mask = loaded(work("Signal\\006.bmp"));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Rgb under = x + 1 >= 132 ? screen.pixel(x + 1, y) : top.pixel(x + 1, y);
            ASSERT_EQ(screen.pixel(x + 1, y), mask.pixel(x, y) == platform::kBlack ? icon.pixel(x, y) : under)
                << x << "," << y;
        }
    }
    EXPECT_EQ(screen.pixel(100, 68), glimra::kDesktopTopLineColour);
    EXPECT_EQ(screen.pixel(88, 219), kUntouched) << "the default theme has no background yet";
    const Bitmap body = loaded(work("Avkon\\445.bmp"));
    // The battery is drawn transparent: where its pixel equals its (0,0) colour, the top shows
    // through.
    EXPECT_EQ(screen.pixel(132 + 20, 10), body.pixel(20, 10) == body.pixel(0, 0) ? top.pixel(152, 10) : body.pixel(20, 10));
}

TEST_F(PreviewTest, APaintDrawsTopBatteryBarLabelsBackgroundAndDarkLineInThatOrder) {
    // Frame 3 shows strength icon 3, but a paint still draws the battery with all its bars.
    frame = 3;
    const glimra::PreviewCanvasColours canvas = paint();

    EXPECT_EQ(screen.pixel(60, 30), kTop1);
    EXPECT_EQ(screen.pixel(132, 0), kTop1) << "the battery's own (0,0) colour is left out";
    EXPECT_EQ(screen.pixel(133, 1), kBatteryBody);
    // Screen (170, 5) is battery column 38, row 5, below the transparent corner at row 4, so it
    // gives {200, 38, 1}.
    EXPECT_EQ(screen.pixel(170, 5), (Rgb{200, 38, 1})) << "a paint shows the battery with all its bars";
    EXPECT_EQ(screen.pixel(1 + 10, 5), strength(3));
    EXPECT_EQ(screen.pixel(1, 0), kTop1) << "strength icons are drawn transparent";
    for (int x : {0, 175}) EXPECT_EQ(screen.pixel(x, 68), glimra::kDesktopTopLineColour);

    ASSERT_EQ(labelBars, std::vector<Rgb>{kBlueSkyBar});
    EXPECT_EQ(screenAtLabels.pixel(0, 219), kBlueSkyBar) << "the bar is drawn before the labels";
    EXPECT_EQ(screenAtLabels.pixel(50, 150), kUntouched) << "the background comes after the labels";
    // The background covers rows 69 to 200 (132 rows). With the bottom box cleared it is shifted
    // left by one, so screen (50, 200) shows picture (51, 131).
    EXPECT_EQ(screen.pixel(50, 200), (Rgb{51, 131, kBackgroundBlue})) << "the background's last row covers row 200";
    for (int y = 201; y < 220; ++y) EXPECT_EQ(screen.pixel(100, y), kBlueSkyBar);
    EXPECT_EQ(canvas.pen, glimra::kDesktopTopLineColour);
    EXPECT_EQ(canvas.brush, kBlueSkyBar);
}

// One background case: the bottom check box, the Back.bmp width, the column shift and the columns
// drawn white.
struct BackgroundRow {
    std::string name;
    bool bottomStrips;
    int width;
    int pictureShift;  // the picture column shown at preview column x is x + pictureShift
    std::vector<int> whiteColumns;
};

class PreviewBackgroundTest : public PreviewTest, public ::testing::WithParamInterface<BackgroundRow> {};

// Across rows 69 to 200, each column shows the place-coded picture at (x + shift, y - 69), unless
// it is a white column. White columns are white through row 199 only. A shifted column that would
// fall outside the picture, such as -1, or 175 in a 175-wide picture, is among the white ones.
TEST_P(PreviewBackgroundTest, PictureColumnsAndWhiteLinesLandWhereTheCheckBoxSays) {
    const BackgroundRow& row = GetParam();
    putPicture(workFolder(), "Back.bmp", placeCoded(row.width, 132, kBackgroundBlue));
    paint('1', row.bottomStrips);

    auto white = [&](int x) { return std::find(row.whiteColumns.begin(), row.whiteColumns.end(), x) != row.whiteColumns.end(); };
    for (int x = 0; x < 176; ++x) {
        for (int y = 69; y <= 200; ++y) {
            const Rgb picture{static_cast<std::uint8_t>(x + row.pictureShift), static_cast<std::uint8_t>(y - 69),
                              kBackgroundBlue};
            if (!white(x)) {
                ASSERT_EQ(screen.pixel(x, y), picture) << x << "," << y;
            } else if (y < 200) {
                ASSERT_EQ(screen.pixel(x, y), platform::kWhite) << x << "," << y;
            } else {
                ASSERT_NE(screen.pixel(x, y), platform::kWhite) << "the white lines end at row 199, column " << x;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreviewBackgroundTest,
    ::testing::Values(BackgroundRow{"ticked_176_wide_drawn_from_column_1", true, 176, -1, {0, 175}},
                      BackgroundRow{"ticked_175_wide_drawn_from_column_1", true, 175, -1, {0, 175}},
                      BackgroundRow{"cleared_176_wide_shifted_left", false, 176, 1, {174, 175}},
                      BackgroundRow{"cleared_175_wide_shifted_left", false, 175, 1, {174, 175}}),
    RowName{});

// Without Back.bmp, no bar, labels or background are drawn. The top, battery, signal icon and dark
// line at row 68 still are.
TEST_F(PreviewTest, WithoutBackBmpRowsBelowTheDesktopTopAreUntouched) {
    fs::remove(work("Back.bmp"));
    paint();

    for (int y = 69; y < 220; ++y) {
        for (int x = 0; x < 176; ++x) ASSERT_EQ(screen.pixel(x, y), kUntouched) << x << "," << y;
    }
    EXPECT_TRUE(labelBars.empty());
    EXPECT_EQ(screen.pixel(60, 30), kTop1);
    EXPECT_EQ(screen.pixel(133, 1), kBatteryBody);
    EXPECT_EQ(screen.pixel(1 + 5, 5), kNoSignal);
    EXPECT_EQ(screen.pixel(1 + 20, 5), kTop1) << "the mask's white half leaves the desktop top";
    EXPECT_EQ(screen.pixel(10, 68), glimra::kDesktopTopLineColour);
}

// Without the mask, the no-signal icon is not drawn at all, and the top stays beneath it.
TEST_F(PreviewTest, WithoutTheNoSignalMaskTheIconsPlaceIsLeftAsItWas) {
    fs::remove(work("Signal\\006.bmp"));
    paint();
    EXPECT_EQ(screen.pixel(1 + 5, 5), kTop1);
}

// What the preview shows in a frame: the charge columns that come from the battery file (counted from
// the right of the charge area) and the signal icon (-1 none, 0 the no-signal icon, else a strength).
struct Frame {
    // Grows by 4 per frame up to 28, which is all 28 columns of the charge area (11 to 38).
    int chargeColumns;
    int signalIcon;
};

// `stripBase`: what the charge area shows outside the copied columns, the desktop top of the last
// frame 0.
void expectFrame(const Bitmap& screen, Frame expected, Rgb top, std::uint8_t charge, int tick,
                 std::optional<Rgb> stripBase = {}) {
    // Screen columns 143 to 170 are battery columns 11 to 38. A frame with n charge columns copies
    // the rightmost n, for example columns 167 to 170 for n = 4. They are copied opaque, so (170,
    // 4) keeps the key colour.
    for (int y = 4; y <= 8; ++y) {
        for (int x = 143; x <= 170; ++x) {
            const bool fromBattery = x > 170 - expected.chargeColumns;
            Rgb bar = x == 170 && y == 4 ? kBatteryKey : Rgb{charge, static_cast<std::uint8_t>(x - 132), 1};
            ASSERT_EQ(screen.pixel(x, y), fromBattery ? bar : stripBase.value_or(top)) << "tick " << tick << " at " << x << "," << y;
        }
    }
    EXPECT_EQ(screen.pixel(133, 1), kBatteryBody) << "tick " << tick;
    // Screen (1, 0) shows the no-signal icon only, because the strength icons' (0,0) pixel is
    // their transparent colour.
    const Rgb icon = expected.signalIcon < 0 ? top : expected.signalIcon == 0 ? kNoSignal : strength(expected.signalIcon);
    EXPECT_EQ(screen.pixel(1 + 5, 5), icon) << "tick " << tick;
    EXPECT_EQ(screen.pixel(1, 0), expected.signalIcon == 0 ? kNoSignal : top) << "tick " << tick;
}

// Ten ticks go through the eight frames and start again. After each tick the counter reads step %
// 8 + 1, so the ninth tick shows frame 0 again and sets it to 1.
TEST_F(PreviewTest, EightFramesGrowTheBarsFromTheRightAndStepTheSignalThenStartAgain) {
    static constexpr Frame kFrames[] = {{0, -1}, {4, 1},  {8, 2},  {12, 3}, {16, 4},
                                        {20, 5}, {24, -1}, {28, 0}, {0, -1}, {4, 1}};
    paint();
    for (int step = 0; step < static_cast<int>(std::size(kFrames)); ++step) {
        ASSERT_TRUE(tick());
        expectFrame(screen, kFrames[step], kTop1, 200, step);
        EXPECT_EQ(frame, step % 8 + 1);
    }
}

// A scheme change repaints the bar and switches the top, but leaves the frame at 3. The next tick
// draws frame 3 on Top3, while the charge area's uncopied columns keep Top1 from the last frame 0.
TEST_F(PreviewTest, ASchemeChangeRecoloursTheBarAndSwitchesTheTopWhileTheAnimationGoesOn) {
    paint();
    for (int i = 0; i < 3; ++i) tick();
    ASSERT_EQ(frame, 3);

    paint('3');
    EXPECT_EQ(screen.pixel(88, 210), (Rgb{145, 146, 191}));
    EXPECT_EQ(labelBars.back(), (Rgb{145, 146, 191}));
    EXPECT_EQ(screen.pixel(60, 30), kTop3);
    EXPECT_EQ(frame, 3);

    tick('3');
    expectFrame(screen, {12, 3}, kTop3, 200, 3, kTop1);
}

// With the top missing, a tick returns false, draws nothing and leaves the frame at 2. Once the
// top is back, the next tick shows frame 2.
TEST_F(PreviewTest, ATickWithoutTheDesktopTopDoesNothingAndTheAnimationResumesFromItsFrame) {
    paint();
    tick();
    tick();
    fs::remove(work("Top1.bmp"));
    const Bitmap before = screen;

    EXPECT_FALSE(tick());
    EXPECT_EQ(screen, before);
    EXPECT_EQ(frame, 2);

    putPicture(workFolder(), "Top1.bmp", Bitmap(176, 68, kTop1));
    tick();
    expectFrame(screen, {8, 2}, kTop1, 200, 2);
}

// A tick rereads the battery for its bars, so charge 100 shows at once. The battery's body, at
// (133, 1), keeps its old colour until the next paint.
TEST_F(PreviewTest, ABatteryChangedAfterAPaintGivesTheNextTicksBarsButNotItsBody) {
    paint();
    tick();
    putPicture(workFolder(), "Avkon\\445.bmp", battery(100, {5, 5, 5}));

    tick();
    expectFrame(screen, {4, 1}, kTop1, 100, 1);

    paint();
    EXPECT_EQ(screen.pixel(133, 1), (Rgb{5, 5, 5})) << "only a paint reloads the battery's body";
}

}  // namespace
}  // namespace glimra_test
