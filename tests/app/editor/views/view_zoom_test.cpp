// Zoom limits and steps, fitting, vertical zoom, the scroll codes and the
// amplitude mapping of a pane.
#include "editorviews/DragAutoScroll.h"
#include "editorviews/ViewZoom.h"

#include "winui/WinMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ViewZoomTest, TheWidestZoomKeepsAboutTwoHundredPixels)
{
    EXPECT_EQ(MaxFramesPerPixelFor(1000000), 4096); // cap 5000
    EXPECT_EQ(MaxFramesPerPixelFor(300), 1);
    EXPECT_EQ(MaxFramesPerPixelFor(0), 1);
    EXPECT_EQ(MaxFramesPerPixelFor(200 * 1024), 1024);
    EXPECT_EQ(MaxFramesPerPixelFor(std::int64_t{200} << 40), std::int64_t{1} << 31); // limited to 2^32 - 1
}

TEST(ViewZoomTest, HorizontalStepsStopAtTheirLimits)
{
    double F = 1.0 / 32;
    EXPECT_TRUE(ZoomInStep(F, 1000).changed);
    EXPECT_EQ(F, 1.0 / 64);
    EXPECT_FALSE(ZoomInStep(F, 1000).more);
    const ZoomStep atLimit = ZoomInStep(F, 1000);
    EXPECT_FALSE(atLimit.changed);
    EXPECT_FALSE(atLimit.more);

    F = 2048;
    const ZoomStep out = ZoomOutStep(F, 4096);
    EXPECT_TRUE(out.changed);
    EXPECT_FALSE(out.more);
    EXPECT_EQ(F, 4096);
    EXPECT_FALSE(ZoomOutStep(F, 4096).changed);
    EXPECT_EQ(F, 4096);

    // Zooming in may not make the display longer than 2^63 pixels.
    F = 1;
    EXPECT_FALSE(ZoomInStep(F, INT64_MAX).changed);
    EXPECT_EQ(F, 1);
    F = 2;
    EXPECT_TRUE(ZoomInStep(F, INT64_MAX / 2).changed);

    std::int64_t maximum = 1;
    F = 4096;
    EXPECT_EQ(ClampZoomToMaximum(F, maximum, 0), 1024); // an empty pane
    EXPECT_EQ(maximum, 1024);
    maximum = 8;
    F = 4096;
    EXPECT_EQ(ClampZoomToMaximum(F, maximum, 5000), 8);
}

TEST(ViewZoomTest, FittingChoosesTheFirstZoomThatHoldsTheDocument)
{
    const FittedZoom million = FitZoomToWidth(800, 1000000, true);
    EXPECT_EQ(million.framesPerPixel, 2048);
    EXPECT_EQ(million.maxFramesPerPixel, 4096);
    const FittedZoom tiny = FitZoomToWidth(800, 300, true);
    EXPECT_EQ(tiny.framesPerPixel, 1);
    EXPECT_EQ(tiny.maxFramesPerPixel, 1);
    const FittedZoom empty = FitZoomToWidth(800, 0, false);
    EXPECT_EQ(empty.framesPerPixel, 1024);
    EXPECT_EQ(empty.maxFramesPerPixel, 1024);
    // Fits at 1 but the maximum allows 2: 1 counts as "not chosen yet".
    const FittedZoom small = FitZoomToWidth(800, 700, true);
    EXPECT_EQ(small.framesPerPixel, 2);
    // Too long even for the widest zoom: the widest.
    const FittedZoom huge = FitZoomToWidth(10, 1000000, true);
    EXPECT_EQ(huge.framesPerPixel, 4096);
}

TEST(ViewZoomTest, VerticalZoomDoublesToOneHundredAndTwentyEight)
{
    VerticalZoom v;
    v.offset = 3;
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(v.ZoomIn(), i < 7) << i;
        EXPECT_EQ(v.factor, 1 << i);
    }
    EXPECT_EQ(v.offset, 3 * 128);
    EXPECT_FALSE(v.ZoomIn()); // the eighth: factor and offset stay, the level still rises
    EXPECT_EQ(v.factor, 128);
    EXPECT_EQ(v.offset, 3 * 128);
    EXPECT_EQ(v.level, 8);
    EXPECT_TRUE(v.ZoomOut());
    EXPECT_EQ(v.level, 7);
    EXPECT_EQ(v.factor, 64);
    EXPECT_EQ(v.offset, 3 * 64);
    for (int i = 0; i < 10; ++i)
        v.ZoomOut();
    EXPECT_EQ(v.factor, 1);
    EXPECT_EQ(v.level, 0);
    EXPECT_EQ(VerticalScrollBound(4, 301, 2), 3 * 300 / 2 / 2);
    EXPECT_EQ(VerticalScrollBound(4, 301, 1), 3 * 300 / 2);
    EXPECT_EQ(VerticalScrollBound(1, 301, 1), 0);
}

TEST(ViewZoomTest, EveryHorizontalScrollCode)
{
    struct Case {
        unsigned code;
        double F;
        std::int64_t expected;
        bool update;
    };
    const Case cases[] = {
        {SB_LINELEFT, 4, 499, true},    {SB_LINERIGHT, 4, 501, true},    {SB_PAGELEFT, 4, 400, true},
        {SB_PAGERIGHT, 4, 600, true},   {SB_PAGERIGHT, 0.5, 550, true},  {SB_PAGERIGHT, 0.25, 525, true},
        {SB_PAGELEFT, 1.0 / 64, 499, true}, {SB_THUMBTRACK, 4, 777, true}, {SB_THUMBPOSITION, 4, 777, true},
        {SB_LEFT, 4, 10, true},         {SB_RIGHT, 4, 5000, true},       {SB_ENDSCROLL, 4, 500, true},
        {99, 4, 500, false},
    };
    for (const Case& c : cases) {
        const ScrollTarget t = HorizontalScrollTarget(c.code, 500, 10, 5000, 777, c.F);
        EXPECT_EQ(t.position, c.expected) << c.code << " at " << c.F;
        EXPECT_EQ(t.update, c.update) << c.code;
    }
    // At the ends a line step goes nowhere and nothing redraws.
    EXPECT_FALSE(HorizontalScrollTarget(SB_LINELEFT, 0, 0, 100, 0, 4).update);
    EXPECT_FALSE(HorizontalScrollTarget(SB_LINERIGHT, 100, 0, 100, 0, 4).update);
    // Negative readings count as 0.
    EXPECT_EQ(HorizontalScrollTarget(SB_THUMBTRACK, 5, 0, 100, -3, 4).position, 0);
    // SB_ENDSCROLL redraws even when nothing moved; SB_LEFT at the left too.
    EXPECT_TRUE(HorizontalScrollTarget(SB_LEFT, 0, 0, 100, 0, 4).update);
}

TEST(ViewZoomTest, EveryVerticalScrollCodeWithThePrivateOnes)
{
    struct Case {
        unsigned code;
        std::int64_t expected;
        bool update;
    };
    const Case cases[] = {
        {SB_LINEUP, 19, true},      {SB_LINEDOWN, 21, true},   {SB_PAGEUP, 10, true}, {SB_PAGEDOWN, 30, true},
        {SB_THUMBTRACK, -40, true}, {SB_THUMBPOSITION, -40, true}, {SB_TOP, -50, true}, {SB_BOTTOM, 50, true},
        {kScrollUpBy, 13, true},    {kScrollDownBy, 27, true}, {SB_ENDSCROLL, 20, false},
    };
    for (const Case& c : cases) {
        const ScrollTarget t = VerticalScrollTarget(c.code, 7, 20, -50, 50, -40);
        EXPECT_EQ(t.position, c.expected) << c.code;
        EXPECT_EQ(t.update, c.update) << c.code;
    }
    EXPECT_EQ(VerticalScrollTarget(kScrollDownBy, 500, 20, -50, 50, 0).position, 50);
    EXPECT_EQ(VerticalScrollTarget(SB_PAGEUP, 0, -45, -50, 50, 0).position, -50);
    EXPECT_TRUE(VerticalScrollTarget(SB_TOP, 0, -50, -50, 50, 0).update);
}

TEST(ViewZoomTest, AmplitudesAndPixelsOfTheZoomedLanes)
{
    AmplitudeMap stereo;
    stereo.waveTop = 40;
    stereo.waveHeight = 400;
    stereo.channels = 2;
    stereo.barMin = -300;
    stereo.barMax = 300; // factor 4: (4 - 1) x 400 / 2 / 2
    // 100 % is (400 + 600) / 2 / 2 = 250 pixels from the centre.
    EXPECT_EQ(stereo.AmplitudeToPixels(1.0, false, false), 250);
    EXPECT_EQ(stereo.AmplitudeToPixels(0.5021, false, false), 125);
    EXPECT_EQ(stereo.AmplitudeToPixels(0.5021, true, false), 126);
    EXPECT_EQ(stereo.AmplitudeToPixels(0.503, false, true), 126);
    // The lower lane starts at 240; its unscrolled centre is at 340.
    EXPECT_EQ(stereo.YToLaneOffset(340), 0);
    EXPECT_EQ(stereo.YToLaneOffset(140), 0);
    EXPECT_EQ(stereo.YToLaneOffset(90), -50);
    stereo.barPos = 125;
    EXPECT_DOUBLE_EQ(stereo.YToAmplitude(140), 0.5);
    // Keeping an amplitude under a y: the position that puts it there.
    stereo.barPos = stereo.PositionKeepingAmplitude(0.5, 90);
    EXPECT_EQ(stereo.barPos, 175);
    EXPECT_DOUBLE_EQ(stereo.YToAmplitude(90), 0.5);
}

TEST(ViewZoomTest, ADragPastTheSideScrollsLinesForTwentyOneTicksThenPages)
{
    const RECT wave{100, 30, 900, 300};
    DragAutoScroll scroll;
    const DragAutoScroll::Tick inside = scroll.Step(500, wave);
    EXPECT_EQ(inside.code, -1);
    std::vector<int> right;
    for (int i = 0; i < 23; ++i) {
        const DragAutoScroll::Tick tick = scroll.Step(wave.right, wave); // the right edge is outside
        EXPECT_EQ(tick.first, i == 0) << i;
        right.push_back(tick.code);
    }
    EXPECT_EQ(std::count(right.begin(), right.end(), SB_LINERIGHT), 21);
    EXPECT_EQ(right[21], SB_PAGERIGHT);
    EXPECT_EQ(right[22], SB_PAGERIGHT);
    // Back inside the count starts again, on whichever side.
    EXPECT_EQ(scroll.Step(wave.left, wave).code, -1);
    const DragAutoScroll::Tick left = scroll.Step(wave.left - 1, wave);
    EXPECT_EQ(left.code, SB_LINELEFT);
    EXPECT_TRUE(left.first);
}
