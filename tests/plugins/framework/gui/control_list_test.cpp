// The older kit's control list: a press reaches every control under it (the
// window may take some itself), a drag and a release reach only the controls
// that took the press, and a double click resets a knob without a drag.
#include "KitFixture.h"
#include "framework/gui/BitmapKnob.h"
#include "framework/gui/BitmapSwitch.h"
#include "framework/gui/ControlList.h"

namespace {

using framework::CParamValue;
using framework::older::CBitmapKnob;
using framework::older::CBitmapSwitch;
using framework::older::CControlBase;
using framework::older::CControlList;

constexpr RECT kLeftKnob = {0, 0, 40, 40};     // centre (20, 20)
constexpr RECT kRightKnob = {60, 0, 100, 40};  // centre (80, 20)
constexpr RECT kSwitchA = {0, 50, 20, 60};
constexpr RECT kSwitchB = {10, 50, 30, 60};  // overlaps A from x 10 to 19

class ControlListTest : public KitTest {
 protected:
  static void Record4(int id, float value, void* user, int) {
    static_cast<KitTest*>(user)->reports.push_back({id, value});
  }
  void SetUp() override {
    left.Init(&kLeftKnob, nullptr, nullptr, nullptr, 0.0f, 1.0f, 1, 61, 30.0f, 330.0f, 0, 0, 0, &Record4, this);
    right.Init(&kRightKnob, nullptr, nullptr, nullptr, 0.0f, 1.0f, 2, 61, 30.0f, 330.0f, 0, 0, 0, &Record4, this);
    a.Init(&kSwitchA, nullptr, nullptr, nullptr, 0, 3, nullptr, 0, &Record4, this, 0);
    b.Init(&kSwitchB, nullptr, nullptr, nullptr, 0, 4, nullptr, 0, &Record4, this, 0);
    record.min = 0;
    record.max = 100;
    record.defaultValue = 50;
    record.value = 0.2f;
    left.AttachParam(&record);
    left.SetValue(0.2f, nullptr, FALSE);
    for (CControlBase* c : std::initializer_list<CControlBase*>{&left, &right, &a, &b}) list.Add(c);
  }
  void Press(POINT pt) { list.LButtonDown(CPoint(pt.x, pt.y), nullptr, nullptr); }
  void Release(POINT pt) { list.LButtonUp(CPoint(pt.x, pt.y), nullptr); }

  CBitmapKnob left, right;
  CBitmapSwitch a, b;
  CParamValue record;
  CControlList list;
};

TEST_F(ControlListTest, APressReachesEveryControlUnderItUnlessTheWindowTakesIt) {
  Press(POINT{15, 55});
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.value, 1.0f);
  Release(POINT{15, 55});
  EXPECT_FALSE(a.IsTracking());
  list.LButtonDown(CPoint(15, 55), nullptr, [this](CControlBase* c) { return c == &b; });
  EXPECT_EQ(a.value, 0.0f);
  EXPECT_EQ(b.value, 1.0f);  // taken by the window
}

TEST_F(ControlListTest, OnlyTheControlThatTookThePressFollowsAndTakesTheRelease) {
  Press(POINT{39, 20});  // the left knob's right edge: 270 degrees, taken on release
  EXPECT_FLOAT_EQ(left.value, 0.2f);
  list.MouseDrag(CPoint(20, 0), nullptr);  // 180 degrees
  EXPECT_FLOAT_EQ(left.value, 0.5f);
  EXPECT_FLOAT_EQ(right.value, 0.5f);
  Release(POINT{99, 20});  // over the other knob: the pressed one takes it, at 270 degrees
  EXPECT_FALSE(left.IsTracking());
  EXPECT_NEAR(left.value, 0.8f, 1e-6);
  EXPECT_FLOAT_EQ(right.value, 0.5f);
  // Pressed on nothing, released over a knob: nothing changes.
  reports.clear();
  Press(POINT{50, 45});
  Release(POINT{99, 20});
  EXPECT_FLOAT_EQ(right.value, 0.5f);
  EXPECT_TRUE(reports.empty());
}

TEST_F(ControlListTest, ADoubleClickResetsAKnobAndItsReleaseLeavesTheDefault) {
  Press(POINT{39, 20});
  Release(POINT{39, 20});
  ASSERT_NEAR(left.value, 0.8f, 1e-6);
  list.LButtonDblClk(CPoint(39, 20), nullptr);
  EXPECT_FLOAT_EQ(left.value, 0.5f);
  EXPECT_FALSE(left.IsTracking());
  Release(POINT{39, 20});
  EXPECT_FLOAT_EQ(left.value, 0.5f);
  EXPECT_FLOAT_EQ(record.value, 0.5f);
  // A switch's double click is a second press.
  Press(POINT{5, 55});
  Release(POINT{5, 55});
  list.LButtonDblClk(CPoint(5, 55), nullptr);
  Release(POINT{5, 55});
  EXPECT_EQ(a.value, 0.0f);
}

}  // namespace
