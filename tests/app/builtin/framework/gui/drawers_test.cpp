// Drawers: the colour table, the fill under a curve, control points of the
// curve modes, and what each drawer puts on the pixels.
#include "builtin/gui/Drawers.h"
#include "builtin/gui/SamplesGraphicalComponent.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

juce::Image Canvas(int w = 60, int h = 50)
{
    return juce::Image(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
}

std::vector<SamplePoint> Points(std::initializer_list<std::pair<float, float>> xy)
{
    std::vector<SamplePoint> points;
    for (auto [x, y] : xy)
        points.push_back({x, y, {}});
    return points;
}

TEST(Drawer, ColourTableInsertsInOrderAndMissingIdsAreBlack)
{
    ScatteredPointsDrawer drawer;
    drawer.SetColour(1, juce::Colours::red);
    drawer.SetColour(0, juce::Colours::green);
    drawer.SetColour(5, juce::Colours::blue);
    drawer.SetColour(0, juce::Colours::white);
    EXPECT_EQ(drawer.NumColours(), 3);
    EXPECT_EQ(drawer.GetColour(0), juce::Colours::white);
    EXPECT_EQ(drawer.GetColour(5), juce::Colours::blue);
    EXPECT_EQ(drawer.GetColour(3).getARGB(), 0xff000000u);
}

TEST(Drawer, SizeKeepsTheOldImageForAnEmptyArea)
{
    ScatteredPointsDrawer drawer;
    drawer.SetSize(20, 10);
    const auto image = drawer.GetPersistenceImage();
    drawer.SetSize(0, 10);
    EXPECT_EQ(drawer.GetPersistenceImage().getWidth(), 20);
    EXPECT_TRUE(drawer.GetPersistenceImage() == image);
}

TEST(SingleLineDrawer, FillsTheAreaUnderAnOpenCurve)
{
    SingleLineDrawer drawer;
    drawer.stroke = false;
    drawer.SetColour(1, juce::Colours::red);
    drawer.SetSize(60, 50);
    auto image = Canvas();
    {
        juce::Graphics g(image);
        const auto points = Points({{10, 5}, {20, 8}});
        drawer.Draw(g, points.data(), 2);
    }
    EXPECT_EQ(image.getPixelAt(15, 30).getARGB(), 0xffff0000u) << "inside the polygon down to the bottom";
    EXPECT_EQ(image.getPixelAt(15, 2).getAlpha(), 0) << "above the curve";
    EXPECT_EQ(image.getPixelAt(25, 30).getAlpha(), 0) << "right of the last point";
    EXPECT_EQ(image.getPixelAt(5, 30).getAlpha(), 0) << "left of the first point";
}

TEST(SingleLineDrawer, OnePointDrawsNothingButAScatteredPointDoes)
{
    auto image = Canvas();
    const auto points = Points({{7, 9}});
    {
        juce::Graphics g(image);
        SingleLineDrawer line;
        line.SetSize(60, 50);
        line.Draw(g, points.data(), 1);
    }
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(image.getPixelAt(x, y).getAlpha(), 0);
    {
        juce::Graphics g(image);
        ScatteredPointsDrawer dots;
        dots.SetColour(0, juce::Colours::white);
        dots.Draw(g, points.data(), 1);
    }
    EXPECT_EQ(image.getPixelAt(7, 9).getARGB(), 0xffffffffu);
    EXPECT_EQ(image.getPixelAt(8, 9).getAlpha(), 0);
}

TEST(SingleLineDrawer, TwoPointsGiveTheStraightCubicInBothCurveModes)
{
    const auto points = Points({{0, 0}, {30, 60}});
    for (int mode : {SingleLineDrawer::kTension, SingleLineDrawer::kSpline}) {
        SingleLineDrawer drawer;
        drawer.mode = mode;
        drawer.ComputeControlPoints(points.data(), 2);
        ASSERT_GE(drawer.FirstControlPoints().size(), 1u);
        EXPECT_FLOAT_EQ(drawer.FirstControlPoints()[0].x, 10);
        EXPECT_FLOAT_EQ(drawer.FirstControlPoints()[0].y, 20);
        EXPECT_FLOAT_EQ(drawer.SecondControlPoints()[0].x, 20);
        EXPECT_FLOAT_EQ(drawer.SecondControlPoints()[0].y, 40);
    }
}

TEST(SingleLineDrawer, SplineIsSmoothAtItsKnotsAndTensionSplitsItsHandles)
{
    const auto points = Points({{0, 0}, {10, 10}, {40, 10}, {50, 30}});
    SingleLineDrawer spline;
    spline.mode = SingleLineDrawer::kSpline;
    spline.ComputeControlPoints(points.data(), 4);
    ASSERT_EQ(spline.FirstControlPoints().size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        // C1 at knot i: the knot is the middle of the handles on either side.
        const auto mid = (spline.SecondControlPoints()[i - 1] + spline.FirstControlPoints()[i]) / 2.0f;
        EXPECT_NEAR(mid.x, points[i].x, 1e-4);
        EXPECT_NEAR(mid.y, points[i].y, 1e-4);
    }

    SingleLineDrawer tension;
    tension.mode = SingleLineDrawer::kTension;
    tension.ComputeControlPoints(points.data(), 4);
    const auto in = points[1].x - tension.SecondControlPoints()[0].x;
    const auto out = tension.FirstControlPoints()[1].x - points[1].x;
    EXPECT_GT(in, 0);
    EXPECT_GT(out, in) << "the longer neighbouring segment gets the longer handle";
    EXPECT_FLOAT_EQ(tension.SecondControlPoints()[2].x, 50) << "an open curve ends at its last point";
}

TEST(VerticalLineDrawer, TakesPointsInPairs)
{
    VerticalLineDrawer drawer;
    drawer.SetColour(0, juce::Colours::white);
    auto image = Canvas();
    const auto points = Points({{5, 10}, {5, 40}, {20, 10}, {20, 40}, {35, 10}});
    {
        juce::Graphics g(image);
        drawer.Draw(g, points.data(), 5);
    }
    EXPECT_GT(image.getPixelAt(5, 25).getAlpha(), 0);
    EXPECT_GT(image.getPixelAt(20, 25).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(35, 25).getAlpha(), 0) << "the odd last point draws no line";
}

TEST(ColumnDrawer, FillsStepColumnsToTheBottom)
{
    ColumnDrawer drawer;
    drawer.SetColour(0, juce::Colours::white);
    drawer.SetSize(60, 50);
    std::vector<SamplePoint> points;
    for (int i = 1; i <= 25; ++i)
        points.push_back({static_cast<float>(2 * i), i % 2 ? 10.0f : 30.0f, {}});
    auto image = Canvas();
    {
        juce::Graphics g(image);
        drawer.Draw(g, points.data(), 25);
    }
    EXPECT_EQ(image.getPixelAt(1, 15).getAlpha(), 255) << "first column from 0 to x of point 0 at its height";
    EXPECT_EQ(image.getPixelAt(3, 15).getAlpha(), 0) << "second column is lower";
    EXPECT_EQ(image.getPixelAt(3, 35).getAlpha(), 255);
    EXPECT_EQ(image.getPixelAt(45, 15).getAlpha(), 255) << "columns after a chunk of 11 still drawn";
    EXPECT_EQ(image.getPixelAt(55, 45).getAlpha(), 0) << "nothing right of the last point";
}

class TwoPointLayer : public SamplesGraphicalComponent {
public:
    void RecomputePoints() override
    {
        ++recomputes;
        points_ = {{0, 0, {}}, {1, 1, {}}};
        numPoints_ = 2;
    }
    int recomputes = 0;
};

struct CountingDrawer : Drawer {
    void DrawContent(juce::Graphics&, const SamplePoint*, int count) override { drawn += count; }
    int drawn = 0;
};

TEST(SamplesGraphicalComponent, RefreshesOnlyChangedDataAndDrawsEachSetOnce)
{
    TwoPointLayer layer;
    auto* drawer = new CountingDrawer;
    layer.AddDrawer(drawer);
    layer.SetSuspended(false);
    auto image = Canvas();
    juce::Graphics g(image);

    layer.Refresh();
    EXPECT_EQ(layer.recomputes, 0) << "no data changed";
    layer.MarkDataChanged();
    layer.Refresh();
    EXPECT_EQ(layer.recomputes, 1);
    layer.Draw(g);
    layer.Draw(g);
    EXPECT_EQ(drawer->drawn, 2) << "one draw per refresh";

    // A writer holding the data lock: the refresh skips and stays marked.
    layer.MarkDataChanged();
    juce::WaitableEvent held, release;
    std::thread writer([&] {
        const juce::ScopedLock hold(layer.DataLock());
        held.signal();
        release.wait();
    });
    held.wait();
    layer.Refresh();
    release.signal();
    writer.join();
    EXPECT_EQ(layer.recomputes, 1);
    EXPECT_TRUE(layer.IsDataChanged());
    EXPECT_TRUE(layer.ArePointsReady()) << "the old points stay drawable";
    layer.Refresh();
    EXPECT_EQ(layer.recomputes, 2);

    layer.SetSuspended(true);
    layer.MarkDataChanged();
    layer.Refresh();
    layer.Draw(g);
    EXPECT_EQ(layer.recomputes, 2);
    EXPECT_EQ(drawer->drawn, 2);
}

} // namespace
