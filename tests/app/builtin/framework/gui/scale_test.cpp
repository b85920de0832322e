// Axis scales: value/pixel mappings both ways, visible ranges inside the
// limits, zoom around an anchor with its least span, panning at the limits.
#include "builtin/gui/Display2D.h"
#include "builtin/gui/DisplayScale.h"

#include <gtest/gtest.h>

namespace {

struct CountingListener : DisplayScale::Listener {
    void ScaleChanged(DisplayScale*) override { ++calls; }
    int calls = 0;
};

DisplayScale Linear(float min, float max, int length)
{
    DisplayScale scale(min, max);
    scale.length = length;
    return scale;
}

TEST(DisplayScale, MapsLinearAndLogarithmicBothWays)
{
    DisplayScale linear = Linear(0, 100, 100);
    EXPECT_FLOAT_EQ(linear.ValueToPosition(25), 25);
    EXPECT_FLOAT_EQ(linear.ValueToPosition(-5), 0) << "clamped into the visible range";
    EXPECT_FLOAT_EQ(linear.PositionToValue(-10), -10) << "positions are not clamped";
    linear.inverted = true;
    EXPECT_FLOAT_EQ(linear.ValueToPosition(-5), 100);
    EXPECT_FLOAT_EQ(linear.PositionToValue(75), 25);

    DisplayScale log = Linear(20, 20000, 300);
    log.type = DisplayScale::kLogarithmic;
    EXPECT_NEAR(log.ValueToPosition(200), 100, 1e-3);
    EXPECT_NEAR(log.PositionToValue(200), 2000, 0.05);
    EXPECT_NEAR(log.GetVisibleMax(-1), 4.30103f, 1e-5);
    EXPECT_FLOAT_EQ(log.GetVisibleMax(0), 20000);
    EXPECT_FLOAT_EQ(log.GetVisibleMax(7), 0);
}

TEST(DisplayScale, RangesKeepTheirOrderAndTellListenersOnlyOnChange)
{
    DisplayScale scale = Linear(0, 10, 100);
    CountingListener listener;
    scale.AddListener(&listener);
    scale.AddListener(&listener);
    scale.SetRange(5, 3);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FLOAT_EQ(scale.visibleMin, 5);
    EXPECT_FLOAT_EQ(scale.visibleMax, 3);
    scale.SetRange(5, 3);
    EXPECT_EQ(listener.calls, 1);
    scale.Zoom(5, 50);
    EXPECT_EQ(listener.calls, 1) << "no zoom on an empty span";
    scale.SetRange(-4, 40);
    EXPECT_FLOAT_EQ(scale.visibleMin, 0);
    EXPECT_FLOAT_EQ(scale.visibleMax, 10);
    scale.RemoveListener(&listener);
}

TEST(DisplayScale, ZoomKeepsTheAnchorAndStopsAtTheLeastSpan)
{
    Display2D display(0, 22050, -144, 0, 60000);
    display.setSize(400, 200);
    DisplayScale& x = display.XScale();
    const float anchorBefore = x.PositionToValue(100);
    x.Zoom(10, 100);
    EXPECT_NEAR(x.PositionToValue(100), anchorBefore, 0.5f);
    EXPECT_LT(x.visibleMax - x.visibleMin, 22050);
    for (int i = 0; i < 200; ++i)
        x.Zoom(10, 100);
    EXPECT_NEAR(x.visibleMax - x.visibleMin, 500, 0.1);
    for (int i = 0; i < 200; ++i)
        display.YScale().Zoom(10, 50);
    EXPECT_NEAR(display.YScale().visibleMax - display.YScale().visibleMin, 10, 0.01);

    for (int i = 0; i < 200; ++i)
        x.Zoom(-10, 390);
    EXPECT_FLOAT_EQ(x.visibleMin, 0) << "each end clips at its limit";
    EXPECT_FLOAT_EQ(x.visibleMax, 22050);
}

TEST(DisplayScale, PanFollowsThePointerAndStopsAtTheLimits)
{
    DisplayScale scale = Linear(0, 100, 100);
    scale.SetRange(20, 40);
    scale.Pan(50);
    EXPECT_FLOAT_EQ(scale.visibleMin, 10);
    EXPECT_FLOAT_EQ(scale.visibleMax, 30);
    scale.Pan(-1000);
    EXPECT_FLOAT_EQ(scale.visibleMin, 80);
    EXPECT_FLOAT_EQ(scale.visibleMax, 100);
    CountingListener listener;
    scale.AddListener(&listener);
    scale.Pan(-10);
    EXPECT_EQ(listener.calls, 0) << "already at the limit";
    scale.draggable = false;
    scale.Pan(50);
    EXPECT_FLOAT_EQ(scale.visibleMin, 80);
    scale.RemoveListener(&listener);

    DisplayScale log = Linear(20, 20000, 300);
    log.type = DisplayScale::kLogarithmic;
    log.SetRange(200, 2000);
    log.Pan(-1000);
    EXPECT_NEAR(log.visibleMin, 2000, 1);
    EXPECT_NEAR(log.visibleMax, 20000, 5);
}

TEST(Display2D, DragsFromTheLabelStripsMoveOneAxis)
{
    Display2D display(0, 10000, -100, 0, 60000);
    display.setSize(300, 200);
    display.SetMargins(10, 20, 30, 40);
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto event = [&](float x, float y) {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(source, {x, y}, juce::ModifierKeys(), 0, 0, 0, 0, 0, &display, &display, now, {x, y},
                                now, 1, false);
    };
    // Bottom strip: only x moves.
    display.mouseDown(event(100, 190));
    display.mouseDrag(event(123, 170));
    EXPECT_LT(display.XScale().visibleMin, 1e-3f);
    EXPECT_FLOAT_EQ(display.YScale().visibleMin, -100);
    display.XScale().SetRange(2000, 6000);
    display.mouseDown(event(100, 190));
    display.mouseDrag(event(123, 170));
    EXPECT_LT(display.XScale().visibleMin, 2000);
    EXPECT_FLOAT_EQ(display.YScale().visibleMax, 0);
    display.mouseUp(event(123, 170));

    // Right strip: only y moves.
    display.YScale().SetRange(-60, -20);
    const float xMin = display.XScale().visibleMin;
    display.mouseDown(event(280, 100));
    display.mouseDrag(event(250, 110));
    EXPECT_FLOAT_EQ(display.XScale().visibleMin, xMin);
    EXPECT_GT(display.YScale().visibleMin, -60);
    display.mouseUp(event(250, 110));
}

} // namespace
