// The pane's parts from font and scroll-bar metrics, and the pixel rows of
// peak columns and sample points.
#include "editorviews/PaneLayout.h"

#include <gtest/gtest.h>

TEST(PaneLayoutTest, RulersTakeThreeCharacterHeightsAndEightWidths)
{
    const RECT client{0, 0, 800, 500};
    // 16 pixels of bars, characters 13 high and 7 wide.
    const PaneLayout stereo = LayOutPane(client, 16, 16, 13, 8 * 7, 2, 0);
    EXPECT_EQ(stereo.timeRuler.bottom, 39);
    EXPECT_EQ(stereo.timeRuler.right, 784);
    EXPECT_EQ(stereo.amplitudeRuler.right, 56);
    EXPECT_EQ(stereo.amplitudeRuler.bottom, 484);
    EXPECT_EQ(stereo.wave.left, 56);
    EXPECT_EQ(stereo.wave.top, 39);
    EXPECT_EQ(stereo.wave.right, 784);
    EXPECT_EQ(stereo.wave.bottom, 484);
    const int h = 484 - 39;
    EXPECT_EQ(stereo.laneSplitY, 39 + h / 2);
    EXPECT_EQ(stereo.laneCentreY[0], 39 + h / 4);
    EXPECT_EQ(stereo.laneCentreY[1], 484 - h / 4);

    const PaneLayout mono = LayOutPane(client, 16, 16, 13, 56, 1, 30);
    EXPECT_EQ(mono.laneSplitY, 484);
    EXPECT_EQ(mono.laneCentreY[0], 39 + h / 2 - 30);
}

TEST(PaneLayoutTest, FullScaleColumnsReachTheLaneMarginsAndSilenceIsOneRow)
{
    PaneLayout layout = LayOutPane(RECT{0, 0, 400, 340}, 0, 0, 10, 40, 1, 0); // wave 30 .. 340
    LaneMetrics mono = LaneMetrics::From(layout, 10, 1, 1);
    // 310 high: 100 % lies 155 - 10 pixels from the centre at 185.
    const ColumnSpan full = JoinedPeakColumn(mono, 0, 32767, -32768);
    EXPECT_EQ(full.top, 185 - 144);
    EXPECT_EQ(full.bottom, 185 + 145);
    const ColumnSpan silence = PlainPeakColumn(mono, 0, 0, 0);
    EXPECT_EQ(silence.top, 185);
    EXPECT_EQ(silence.bottom, 186);
    EXPECT_EQ(SamplePointY(mono, 0, 32767), 185 - 145);
    EXPECT_EQ(SamplePointY(mono, 0, -32768), 185 + 145);
    EXPECT_EQ(SamplePointY(mono, 0, 0), 185);
    // Zoomed in eight times the bars are clamped into the lane's margins.
    mono.verticalFactor = 8;
    const ColumnSpan clipped = JoinedPeakColumn(mono, 0, 32767, -32768);
    EXPECT_EQ(clipped.top, 30 + 10);
    EXPECT_EQ(clipped.bottom, 340);

    layout = LayOutPane(RECT{0, 0, 400, 430}, 0, 0, 10, 40, 2, 0); // wave 30 .. 430, split 230
    const LaneMetrics stereo = LaneMetrics::From(layout, 0, 1, 2);
    const ColumnSpan upper = JoinedPeakColumn(stereo, 0, 32767, -32768);
    EXPECT_EQ(upper.top, 130 - 99);
    EXPECT_EQ(upper.bottom, 130 + 100);
    const ColumnSpan lower = JoinedPeakColumn(stereo, 1, 32767, -32768);
    EXPECT_EQ(lower.top, 330 - 99);
    EXPECT_EQ(lower.bottom, 330 + 100);
}
