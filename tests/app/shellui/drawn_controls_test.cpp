// The windowless knob, fader and switch of the mixer strips: their value
// laws, the frames and texts they draw and what their callback hears.
#include "ControlHostTest.h"
#include "SkinBitmaps.h"

#include "shellui/DrawnControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Heard {
    std::vector<float> values;
    static void Callback(int, float value, void* user) { static_cast<Heard*>(user)->values.push_back(value); }
};

class DrawnControlTest : public ControlHostTest {
protected:
    void MakePan(CQVTDrawnKnob& knob, CQVTBitmap* strip = nullptr)
    {
        knob.Init(CRect(0, 0, 20, 20), CRect(), host_, strip, 0.0f, 1.0f, 5, 61, 30.0f, 330.0f, 0, &Heard::Callback,
                  &heard_);
        knob.m_textKind = CQVTDrawnKnob::kTextPan;
    }

    Heard heard_;
};

TEST_F(DrawnControlTest, PanKnobFramesAndTexts)
{
    CQVTDrawnKnob knob;
    MakePan(knob);
    EXPECT_TRUE(heard_.values.empty()) << "Init sets the middle without telling";
    struct Case {
        float value;
        int frame;
        const char* text;
    };
    const Case cases[] = {{0.5f, 30, "C"}, {0.25f, 15, "L50"}, {0.0f, 0, "L"}, {1.0f, 60, "R"}, {0.75f, 45, "R50"}};
    for (const Case& c : cases) {
        knob.SetValue(c.value, nullptr, 0);
        EXPECT_EQ(knob.FrameIndex(), c.frame) << c.value;
        EXPECT_EQ(knob.ValueText(), c.text) << c.value;
    }
}

TEST_F(DrawnControlTest, DecibelTextAndItsSilence)
{
    CQVTDrawnKnob knob;
    knob.Init(CRect(0, 0, 20, 20), CRect(), host_, nullptr, 0.0f, 4.0f, 5, 41, 30.0f, 330.0f, 0, nullptr, nullptr);
    knob.m_textKind = CQVTDrawnKnob::kTextDecibel;
    bool minusInfinity = false;
    knob.SetValue(2.0f, nullptr, 0);
    EXPECT_EQ(knob.ValueText(), "6.0");
    knob.SetValue(0.5f, nullptr, 0);
    EXPECT_EQ(knob.ValueText(), "-6.0");
    knob.SetValue(0.0f, nullptr, 0);
    EXPECT_EQ(knob.ValueText(&minusInfinity), "-INF");
    EXPECT_TRUE(minusInfinity);
}

TEST_F(DrawnControlTest, KnobDragFollowsTheAngleAndDoesNotJumpTheGap)
{
    CQVTDrawnKnob knob;
    MakePan(knob);
    ASSERT_TRUE(knob.BeginDrag({10, 10}));
    EXPECT_FALSE(CQVTDrawnKnob().BeginDrag({10, 10})) << "a knob with no rectangle starts no drag";
    knob.DragTo({10, 10}, nullptr);
    EXPECT_TRUE(heard_.values.empty()) << "the centre changes nothing";
    knob.DragTo({10, 0}, nullptr); // straight up: 180 degrees, the middle
    EXPECT_FLOAT_EQ(knob.GetValue(), 0.5f);
    knob.DragTo({0, 10}, nullptr); // left: 90 degrees
    EXPECT_NEAR(knob.GetAngle(), 90.0, 1e-6);
    EXPECT_NEAR(knob.GetValue(), 0.2f, 1e-6);
    knob.DragTo({0, 20}, nullptr); // bottom left: 45, above the minimum angle
    EXPECT_NEAR(knob.GetAngle(), 45.0, 1e-6);
    knob.DragTo({9, 20}, nullptr); // almost straight down: clamped to the minimum
    EXPECT_FLOAT_EQ(knob.GetValue(), 0.0f);
    knob.DragTo({11, 20}, nullptr); // across the gap, right of the bottom
    EXPECT_FLOAT_EQ(knob.GetValue(), 0.0f) << "a knob at its minimum stays there";
    EXPECT_NEAR(knob.GetAngle(), 30.0, 1e-6);
    knob.EndDrag({11, 20}, nullptr);
    EXPECT_EQ(heard_.values.size(), 6u) << "every tracked point is told, changed or not";
}

TEST_F(DrawnControlTest, KnobSetValueWithTheSameValueDrawsNothing)
{
    CQVTBitmap strip;
    std::vector<COLORREF> frames;
    for (int i = 0; i < 61; ++i)
        frames.push_back(RGB(i * 4, 0, 0));
    MakeStrip(strip, 20, 20, frames);
    CQVTDrawnKnob knob;
    MakePan(knob, &strip);
    knob.m_showText = 0;
    Canvas canvas(20, 20);
    knob.SetValue(0.25f, &canvas.dc(), 1);
    EXPECT_EQ(canvas.At(3, 3), RGB(60, 0, 0)) << "frame 15";
    EXPECT_EQ(heard_.values, (std::vector<float>{0.25f}));
    Canvas fresh(20, 20);
    knob.SetValue(0.25f, &fresh.dc(), 1);
    EXPECT_EQ(fresh.At(3, 3), RGB(1, 2, 3));
    EXPECT_EQ(heard_.values.size(), 1u);
}

TEST_F(DrawnControlTest, FaderLawPutsTheThumbHalfWayForTheDecadeMidValue)
{
    CQVTBitmap background, thumb;
    MakeStrip(background, 20, 110, {RGB(10, 10, 10)});
    MakeStrip(thumb, 20, 10, {RGB(0, 250, 0)});
    CQVTDrawnSlider fader;
    CQVTDrawnSlider::Options options;
    options.vertical = TRUE;
    options.faderLaw = TRUE;
    fader.Init(CRect(30, 0, 50, 110), CRect(), host_, &background, nullptr, &thumb, 0.0f, 2.0f, {0, 105}, {0, 5}, 3,
               options, &Heard::Callback, &heard_);
    EXPECT_FLOAT_EQ(fader.GetValue(), 0.0f);
    const float mid = 2.0f * (std::sqrt(10.0f) - 1.0f) / 9.0f;
    fader.SetValue(mid, nullptr, 0);
    EXPECT_EQ(fader.ThumbTopLeft().y, 55 - 5);
    fader.SetValue(0.0f, nullptr, 0);
    ASSERT_TRUE(fader.BeginDrag({35, 55}));
    fader.DragTo({35, 55}, nullptr);
    EXPECT_NEAR(fader.GetValue(), mid, 1e-5);
    fader.DragTo({35, 200}, nullptr);
    EXPECT_FLOAT_EQ(fader.GetValue(), 0.0f);
    fader.DragTo({35, 1}, nullptr);
    EXPECT_FLOAT_EQ(fader.GetValue(), 2.0f);
    fader.EndDrag({35, 1}, nullptr);
    EXPECT_EQ(heard_.values.size(), 3u) << "the release at the same value is not a change";

    Canvas canvas(60, 110);
    fader.SetValue(mid, &canvas.dc(), 0);
    EXPECT_EQ(canvas.At(35, 52), RGB(0, 250, 0));
    EXPECT_EQ(canvas.At(35, 48), RGB(10, 10, 10));
    EXPECT_EQ(canvas.At(10, 52), RGB(1, 2, 3)) << "nothing outside the slider's rectangle";
}

TEST_F(DrawnControlTest, SliderRedrawsOnSetValueAndIgnoresTheMouseWhenDisabled)
{
    CQVTBitmap background, thumb;
    MakeStrip(background, 100, 10, {RGB(10, 10, 10)});
    MakeStrip(thumb, 6, 10, {RGB(0, 250, 0)});
    CQVTDrawnSlider slider;
    CQVTDrawnSlider::Options options;
    options.twoPosition = TRUE;
    slider.Init(CRect(0, 0, 100, 10), CRect(), host_, &background, nullptr, &thumb, 0.0f, 1.0f, {10, 0}, {90, 0}, 4,
                options, &Heard::Callback, &heard_);
    Canvas canvas(100, 10);
    slider.SetValue(0.0f, &canvas.dc(), 1);
    EXPECT_EQ(canvas.At(10, 5), RGB(0, 250, 0)) << "drawn although unchanged";
    EXPECT_TRUE(heard_.values.empty());
    ASSERT_TRUE(slider.BeginDrag({40, 5}));
    slider.DragTo({40, 5}, nullptr);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.0f) << "below the middle snaps to the minimum";
    slider.DragTo({60, 5}, nullptr);
    EXPECT_FLOAT_EQ(slider.GetValue(), 1.0f);
    slider.EndDrag({60, 5}, nullptr);

    slider.Enable(FALSE);
    EXPECT_FALSE(slider.BeginDrag({40, 5}));
    Canvas fresh(100, 10);
    slider.Draw(fresh.dc());
    EXPECT_EQ(fresh.At(10, 5), RGB(1, 2, 3));
}

TEST_F(DrawnControlTest, LockedSwitchThatIsOnIgnoresTheProgramAndPresses)
{
    CQVTBitmap strip;
    MakeStrip(strip, 10, 10, {RGB(200, 0, 0), RGB(100, 0, 0)});
    CQVTDrawnSwitch control;
    control.Init(CRect(5, 5, 15, 15), host_, &strip, &strip, 8, CRect(), TRUE, nullptr, &Heard::Callback, &heard_);
    EXPECT_TRUE(control.HitTest({5, 5}));
    EXPECT_FALSE(control.HitTest({15, 15}));
    Canvas canvas(20, 20);
    control.Press(&canvas.dc());
    EXPECT_EQ(canvas.At(6, 6), RGB(100, 0, 0));
    control.Release(&canvas.dc());
    EXPECT_EQ(canvas.At(6, 6), RGB(200, 0, 0));
    control.SetState(1, 1);
    EXPECT_EQ(heard_.values, (std::vector<float>{1.0f}));
    control.SetState(0, 1);
    control.Press(nullptr);
    EXPECT_EQ(control.GetState(), 1);
    EXPECT_FALSE(control.IsPressed());
    EXPECT_EQ(heard_.values.size(), 1u);
}

} // namespace
