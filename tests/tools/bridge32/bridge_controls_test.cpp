// The bridge's switch and knob: what they tell their parent for presses,
// drags and keys, and where the knob's pointer goes.
#include "bridgeui/Controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Told {
    uint32_t message;
    int32_t id;
    int32_t value;
    bool operator==(const Told&) const = default;
};

struct Parent {
    std::vector<Told> told;
    bridge::ControlNotify notify()
    {
        return [this](uint32_t message, int32_t id, int32_t value) { told.push_back({message, id, value}); };
    }
};

// The generic parameter pane's knob: 28 x 28, 30 to 330 degrees, radius 4,
// 16.16 values from 0.0 to 1.0.
bridge::BitmapKnob PaneKnob(Parent& parent)
{
    bridge::BitmapKnob knob(100, parent.notify(), {28, 28, 30, 330, 4}, true, true);
    knob.SetRange(0, 65536, false);
    knob.SetPos(0, false);
    return knob;
}

TEST(BridgeSwitch, ReleasesFlipTheStateWhereverTheyHappenAndTellWhichButton)
{
    Parent parent;
    bridge::BitmapSwitch button(121, parent.notify());
    EXPECT_EQ(button.face(), bridge::BitmapSwitch::kOffNormal);
    ASSERT_TRUE(button.ButtonDown());
    EXPECT_EQ(button.face(), bridge::BitmapSwitch::kOffPressed);
    button.ButtonUp(false);
    EXPECT_EQ(button.face(), bridge::BitmapSwitch::kOnNormal);
    ASSERT_TRUE(button.ButtonDown());
    button.ButtonUp(true);
    ASSERT_TRUE(button.ButtonDown());
    button.ButtonUp(true);
    button.ButtonUp(false); // no press before it
    EXPECT_EQ(parent.told, (std::vector<Told>{{0x713, 121, 1}, {0x713, 121, 0x10000}, {0x713, 121, 0x10001}}));

    // Set by code: told only when it changes and notify is asked for.
    parent.told.clear();
    button.SetCheck(1, true);
    button.SetCheck(0, true);
    button.SetCheck(1, false);
    EXPECT_EQ(parent.told, (std::vector<Told>{{0x713, 121, 0}}));
    EXPECT_EQ(button.state(), 1);
}

TEST(BridgeSwitch, AOneWaySwitchThatIsOnAndADisabledOneIgnorePresses)
{
    Parent parent;
    bridge::BitmapSwitch oneWay(126, parent.notify(), true);
    oneWay.SetCheck(1, false);
    EXPECT_FALSE(oneWay.ButtonDown());
    oneWay.ButtonUp(false);
    EXPECT_EQ(oneWay.state(), 1);
    oneWay.SetCheck(0, false);
    EXPECT_TRUE(oneWay.ButtonDown());
    oneWay.ButtonUp(false);
    EXPECT_EQ(oneWay.state(), 1);

    bridge::BitmapSwitch play(124, parent.notify());
    play.Enable(false);
    EXPECT_EQ(play.face(), bridge::BitmapSwitch::kNothing);
    play.SetHasDisabledImage(true);
    EXPECT_EQ(play.face(), bridge::BitmapSwitch::kDisabledImage);
    EXPECT_FALSE(play.ButtonDown());
    play.ButtonUp(false);
    EXPECT_EQ(parent.told, (std::vector<Told>{{0x713, 126, 1}}));
}

TEST(BridgeKnob, PointsOfTheFaceGiveTheirAngleClampedToTheRange)
{
    Parent parent;
    bridge::BitmapKnob knob = PaneKnob(parent);
    const struct {
        const char* where;
        int x, y;
        int32_t value;
        double angle;
    } points[] = {{"straight below: angle 0, clamped to the minimum", 14, 27, 0, 30.0},
                  {"left", 0, 14, 13107, 90.0},
                  {"straight above", 14, 0, 32768, 180.0},
                  {"right", 27, 14, 52428, 270.0},
                  {"below right: past the maximum", 20, 27, 65536, 330.0}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        EXPECT_EQ(knob.PointToValue(p.x, p.y), p.value);
        EXPECT_NEAR(knob.angle(), p.angle, 1e-6);
    }
    // The centre itself changes nothing.
    EXPECT_EQ(knob.PointToValue(14, 14), 65536);

    // A two-state knob snaps and shows the snapped value's angle.
    knob.SetRange(-1, -1, true);
    EXPECT_EQ(knob.PointToValue(0, 14), 0);
    EXPECT_NEAR(knob.angle(), 30.0, 1e-6);
    EXPECT_EQ(knob.PointToValue(27, 14), 65536);
}

TEST(BridgeKnob, DragsAndClicksTellTheParent)
{
    Parent parent;
    bridge::BitmapKnob knob = PaneKnob(parent);
    knob.MouseMove(0, 14); // no drag yet
    knob.LeftButtonDown(14, 0);
    EXPECT_EQ(knob.value(), 32768) << "the keyboard form takes the click point's value";
    knob.MouseMove(0, 14);
    knob.LeftButtonUp(27, 14);
    EXPECT_FALSE(knob.dragging());
    knob.RightButtonDown();
    // The stored value with notify is told all the same.
    knob.SetPos(52428, true);
    EXPECT_EQ(parent.told, (std::vector<Told>{{0x716, 100, 0},
                                              {0x715, 100, 13107},
                                              {0x715, 100, 52428},
                                              {0x717, 100, 0},
                                              {0x715, 100, 52428}}));
}

TEST(BridgeKnob, ArrowKeysStepByATenthWithinTheRange)
{
    Parent parent;
    bridge::BitmapKnob knob = PaneKnob(parent);
    knob.KeyDown(bridge::BitmapKnob::kUp, false);
    EXPECT_EQ(knob.value(), 6553);
    knob.KeyDown(bridge::BitmapKnob::kRight, false);
    EXPECT_EQ(knob.value(), 13106);
    knob.KeyDown(bridge::BitmapKnob::kDown, false);
    knob.KeyDown(bridge::BitmapKnob::kLeft, false);
    knob.KeyDown(bridge::BitmapKnob::kLeft, false);
    EXPECT_EQ(knob.value(), 0);
    knob.SetPos(65000, false);
    knob.KeyDown(bridge::BitmapKnob::kUp, false);
    knob.KeyDown(bridge::BitmapKnob::kUp, false);
    EXPECT_EQ(knob.value(), 65536);
    EXPECT_EQ(parent.told.back(), (Told{0x715, 100, 65536}));
    // At 330 degrees the pointer lies 4 pixels from the centre, below it and
    // to the right (sin -0.5, cos 0.87), rounded down.
    int x = 0, y = 0;
    knob.PointerCentre(&x, &y);
    EXPECT_NEAR(x, 16, 1);
    EXPECT_EQ(y, 17);
}

TEST(BridgeKnob, AHeldKeySpeedsUpOnceFarFromWhereItsRepeatBegan)
{
    Parent parent;
    bridge::BitmapKnob knob(7, parent.notify(), {28, 28, 30, 330, 4}, false, true);
    knob.SetRange(0, 100000, false);
    knob.SetPos(0, false);
    knob.KeyDown(bridge::BitmapKnob::kUp, false);
    for (int i = 0; i < 51; ++i)
        knob.KeyDown(bridge::BitmapKnob::kUp, true); // the first notes where the repeat began, at 1
    EXPECT_EQ(knob.value(), 52);
    knob.KeyDown(bridge::BitmapKnob::kUp, true);
    EXPECT_EQ(knob.value(), 63) << "51 past the start: 1 + 10";
    knob.KeyUp();
    knob.KeyDown(bridge::BitmapKnob::kUp, false);
    EXPECT_EQ(knob.value(), 64);
}

} // namespace
