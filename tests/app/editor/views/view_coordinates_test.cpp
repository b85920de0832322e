// Frames to pixels and scroll positions and back, plain and through a
// selection zoom, at every zoom and beyond 2^31 frames.
#include "editorviews/ViewCoordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<double> EveryZoom()
{
    std::vector<double> zooms;
    for (int e = -6; e <= 31; ++e)
        zooms.push_back(std::ldexp(1.0, e));
    return zooms;
}

HorizontalMap Plain(double F, std::int64_t f0, std::int64_t x0 = 64)
{
    HorizontalMap map;
    map.framesPerPixel = F;
    map.firstFrame = f0;
    map.waveLeft = x0;
    return map;
}

// The frame found at x is drawn at x, or (zoomed in below one frame a
// pixel) is the frame whose pixels cover x.
::testing::AssertionResult FrameCoversX(const HorizontalMap& map, std::int64_t x, std::int64_t a)
{
    const std::int64_t at = map.FrameToX(a);
    if (at == x || (at < x && map.FrameToX(a + 1) > x))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << a << " drawn at " << at << ", not covering " << x;
}

} // namespace

TEST(HorizontalMapTest, PlainMappingAtFourFramesAPixel)
{
    const HorizontalMap map = Plain(4, 1200, 64);
    EXPECT_EQ(map.FrameToX(1200 + 400), 64 + 100);
    EXPECT_EQ(map.XToFrame(64 + 100, false, false), 1200 + 400);
    EXPECT_EQ(map.FrameToScrollPos(1000), 250);
    EXPECT_EQ(map.ScrollPosToFrame(250), 1000);
    // Half a pixel: truncated, rounded half up, or up.
    EXPECT_EQ(Plain(0.5, 0, 0).XToFrame(3, false, false), 1);
    EXPECT_EQ(Plain(0.5, 0, 0).XToFrame(3, false, true), 2);
    EXPECT_EQ(Plain(0.5, 0, 0).XToFrame(3, true, false), 2);
    // Left of frame 0 there is no frame.
    EXPECT_EQ(Plain(4, 0, 64).XToFrame(0, false, false), 0);
    // A frame far beyond the view lies far right, whatever the zoom.
    EXPECT_GT(Plain(1.0 / 64, 0, 64).FrameToX(INT64_MAX / 2), std::int64_t{1} << 62);
}

TEST(HorizontalMapTest, QuarterFramePerPixelScrollsByFrames)
{
    const HorizontalMap map = Plain(0.25, 1000, 0);
    EXPECT_EQ(map.FrameToX(1001) - map.FrameToX(1000), 4);
    EXPECT_EQ(map.Step(), 1);
    EXPECT_EQ(map.FrameToScrollPos(1025), 1025);
}

TEST(HorizontalMapTest, RoundTripsAtEveryZoomBeyondTwoToThe31Frames)
{
    const std::int64_t f0 = (std::int64_t{1} << 33) + 12345; // a document of days at 44.1 kHz
    for (double F : EveryZoom()) {
        SCOPED_TRACE(F);
        const HorizontalMap map = Plain(F, f0 - f0 % HorizontalMap::StepOf(F), 80);
        for (std::int64_t x : {80LL, 81LL, 500LL, 1679LL}) {
            const std::int64_t a = map.XToFrame(x, false, false);
            EXPECT_TRUE(FrameCoversX(map, x, a));
            if (F >= 1) // every frame of the column maps back to it
                EXPECT_EQ(map.FrameToX(map.XToFrame(x + 1, false, false) - 1), x);
            else // a frame covers 1/F pixels
                EXPECT_EQ(map.FrameToX(a + 1) - map.FrameToX(a), static_cast<std::int64_t>(1 / F));
        }
        for (std::int64_t p : {std::int64_t{0}, std::int64_t{7}, map.FrameToScrollPos(f0) + 3}) {
            EXPECT_EQ(map.FrameToScrollPos(map.ScrollPosToFrame(p)), p);
        }
        const std::int64_t a = f0 + 777;
        const std::int64_t back = map.ScrollPosToFrame(map.FrameToScrollPos(a));
        EXPECT_LE(back, a);
        EXPECT_GT(back + map.Step(), a);
    }
}

TEST(HorizontalMapTest, SelectionZoomBendsEveryMapping)
{
    HorizontalMap map = Plain(100, 0, 64);
    map.zoom = {true, 10000, 20000, 1.0};
    EXPECT_EQ(map.FrameToX(30000), 64 + 200 + 10000);
    EXPECT_EQ(map.XToFrame(64 + 200 + 10000, false, false), 30000);
    EXPECT_EQ(map.FrameToScrollPos(30000), 100 + 10000 + 100);
    EXPECT_EQ(map.ScrollPosToFrame(100 + 10000 + 100), 30000);
    // Before the range the map is plain, inside it runs at z.
    EXPECT_EQ(map.FrameToX(5000), 64 + 50);
    EXPECT_EQ(map.FrameToX(15000), 64 + 100 + 5000);
    EXPECT_EQ(map.XToFrame(64 + 100 + 5000, false, false), 15000);
    EXPECT_EQ(map.FrameToScrollPos(15000), 100 + 5000);
    EXPECT_EQ(map.ScrollPosToFrame(100 + 5000), 15000);
    // Inactive: plain.
    map.zoom.active = false;
    EXPECT_EQ(map.FrameToX(30000), 64 + 300);
}

TEST(HorizontalMapTest, SelectionZoomRoundTripsFromInsideAndAfterTheRange)
{
    struct Case {
        double F, z;
        std::int64_t f0, s, e;
    };
    const Case cases[] = {
        {1024, 4, 0, 100000, 300000},
        {1024, 4, 150000, 100000, 300000}, // the view starts inside the range
        {4, 0.25, 0, 1000, 1400},          // the range is zoomed in below one frame a pixel
        {65536, 16, std::int64_t{3} << 31, (std::int64_t{3} << 31) + 65536, (std::int64_t{3} << 31) + 655360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f0);
        HorizontalMap map = Plain(c.F, c.f0, 10);
        map.zoom = {true, c.s, c.e, c.z};
        for (std::int64_t x = 10; x < 1600; x += 37) {
            EXPECT_TRUE(FrameCoversX(map, x, map.XToFrame(x, false, false)));
        }
        for (std::int64_t p = map.FrameToScrollPos(c.f0); p < map.FrameToScrollPos(c.f0) + 5000; p += 61)
            EXPECT_EQ(map.FrameToScrollPos(map.ScrollPosToFrame(p)), p) << p;
        // The range's borders land where its pixels start and end.
        if (c.f0 <= c.s) {
            EXPECT_EQ(map.FrameToX(c.e) - map.FrameToX(c.s), static_cast<std::int64_t>((c.e - c.s) / c.z));
        }
    }
}
