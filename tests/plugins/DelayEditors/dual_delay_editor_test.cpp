// The dual delay's editor opened headless by the scripted host: the panel's
// size and the knobs at their places, the mode switches by thirds, the note
// and input menus, Link's reports of the other line, host changes at idle,
// and the level and mix meters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestHost.h"
#include "dualdelay/DualDelayWithEditor.h"
#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/Session.h"

namespace {

using dualdelay::kLines;

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<dualdelay::DualDelayWithEditor>(host); }

class DualDelayEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(effSetBlockSize, 0, 256);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    effect = static_cast<dualdelay::DualDelayWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    window = effect->Editor()->Panel();
    ASSERT_NE(window, nullptr);
    image = winui::RenderWindow(window->GetSafeHwnd());
  }
  void TearDown() override {
    if (responderSet) winui::SetPopupMenuResponder(previous);
    host.Dispatch(effEditClose);
  }
  void Click(POINT pt) {
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, pt);
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONUP, 0, pt);
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  float Param(int32_t index) { return host.effect()->getParameter(host.effect(), index); }
  // Clicks at pt with a menu answered by choice (0: none); records the items,
  // "*" checked, "-" greyed.
  void ClickForMenu(POINT pt, UINT choice) {
    items.clear();
    winui::PopupMenuResponder old = winui::SetPopupMenuResponder([this, choice](const winui::PopupMenuRequest& req) {
      CMenu* menu = CMenu::FromHandle(req.menu);
      for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        std::string text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        const UINT state = menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        items.push_back(std::string((state & MF_CHECKED) != 0 ? "*" : "") + ((state & MF_GRAYED) != 0 ? "-" : "") +
                        text + "=" + std::to_string(menu->GetMenuItemID(i)));
      }
      return choice;
    });
    if (!responderSet) previous = std::move(old);
    responderSet = true;
    Click(pt);
  }
  bool Automated(int32_t param, float value) const {
    for (const HostCallRecord& c : host.CallsOf(audioMasterAutomate))
      if (c.index == param && std::fabs(c.opt - value) < 1e-5f) return true;
    return false;
  }

  TestHost host;
  dualdelay::DualDelayWithEditor* effect = nullptr;
  dualdelay::DualDelayWindow* window = nullptr;
  juce::Image image;
  winui::PopupMenuResponder previous;
  bool responderSet = false;
  std::vector<std::string> items;
};

TEST_F(DualDelayEditorTest, KnobsSitAtTheirPlacesWithTheirValuesFrames) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 613);
  EXPECT_EQ(rect->bottom - rect->top, 386);
  struct Case {
    int32_t param;
    RECT rect;
    float value;
  } cases[] = {{dualdelay::kDelayTimeL, kLines[0].timeKnob, 0.25f}, {dualdelay::kFeedbackToRight, kLines[0].crossKnob, 0.1f},
               {dualdelay::kWetL, kLines[0].wetKnob, 0.3f},         {dualdelay::kPanR, kLines[1].panKnob, 0.7f},
               {dualdelay::kFeedbackToLeft, kLines[1].crossKnob, 0.9f}, {dualdelay::kDelayTimeR, kLines[1].timeKnob, 0.5f}};
  for (const Case& c : cases) host.SetParameter(c.param, c.value);
  host.Dispatch(effEditIdle);
  image = winui::RenderWindow(window->GetSafeHwnd());
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/dual_delay_editor.png"));
  for (const Case& c : cases) {
    // The strip's frames carry 4 x their number in the red of their top-left pixel.
    EXPECT_EQ(image.getPixelAt(c.rect.left, c.rect.top).getRed(), 4 * static_cast<int>(c.value * 60.0f + 0.5f))
        << c.param;
  }
}

// The top third picks MS, the middle BPM, the bottom HOST, whatever the mode
// was; in HOST the line's knob stands still and is dimmed, and its note menu
// still opens, the current note checked and greyed.
TEST_F(DualDelayEditorTest, ModeSwitchesPickByThirdsAndHostStillsTheKnob) {
  const RECT r = kLines[1].modeSwitch;
  const struct {
    int dy;
    float mode;
  } picks[] = {{r.bottom - r.top - 1, 1.0f}, {0, 0.0f}, {12, 0.5f}, {23, 0.5f}, {24, 1.0f}};
  for (const auto& p : picks) {
    Click(POINT{(r.left + r.right) / 2, r.top + p.dy});
    EXPECT_FLOAT_EQ(Param(dualdelay::kTimeModeR), p.mode) << p.dy;
  }
  EXPECT_EQ(window->lines[1].time.enabled, 0);
  EXPECT_EQ(window->lines[0].time.enabled, 1);
  const float time = Param(dualdelay::kDelayTimeR);
  const POINT c = Centre(kLines[1].timeKnob);
  Click(POINT{c.x - 10, c.y});
  EXPECT_EQ(Param(dualdelay::kDelayTimeR), time);
  ClickForMenu(Centre(kLines[1].noteText), 1200);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items[6], "*-1/4=1206");
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, dualdelay::kNoteR), "1/64");
  // MS on the left: its note menu stays shut
  ClickForMenu(Centre(kLines[0].noteText), 1200);
  EXPECT_TRUE(items.empty());
}

TEST_F(DualDelayEditorTest, TheInputTextsOpenTheSourceMenu) {
  ClickForMenu(Centre(kLines[1].inputText), 1222);
  const std::vector<std::string> expected = {"Left=1220", "*-Right=1221", "L + R=1222"};
  EXPECT_EQ(items, expected);
  EXPECT_FLOAT_EQ(Param(dualdelay::kInputSelR), 1.0f);
  EXPECT_TRUE(Automated(dualdelay::kInputSelR, 1.0f));
  ClickForMenu(Centre(kLines[1].inputText), 0);  // closed without a pick
  EXPECT_FLOAT_EQ(Param(dualdelay::kInputSelR), 1.0f);
}

// With Link on, a change on the left line's control moves the right line's
// parameter too, and the host hears of both; the pans mirror.
TEST_F(DualDelayEditorTest, LinkReportsThePartnerOfAnEditorChange) {
  host.SetParameter(dualdelay::kLink, 1.0f);
  host.Dispatch(effEditIdle);
  host.ClearCalls();
  Click(Centre(kLines[0].onLed));
  EXPECT_EQ(Param(dualdelay::kDelayOnL), 0.0f);
  EXPECT_EQ(Param(dualdelay::kDelayOnR), 0.0f);
  EXPECT_TRUE(Automated(dualdelay::kDelayOnL, 0.0f));
  EXPECT_TRUE(Automated(dualdelay::kDelayOnR, 0.0f));
  const POINT c = Centre(kLines[0].panKnob);
  Click(POINT{c.x - 10, c.y});  // 90 degrees: 0.2
  EXPECT_NEAR(Param(dualdelay::kPanR), 0.8f, 1e-5f);
  EXPECT_TRUE(Automated(dualdelay::kPanR, 0.8f));
}

// Each gesture is one edit the host sees: a single begin before its reports
// and a single end after them, also when Link reports the other line.
TEST_F(DualDelayEditorTest, EachGestureIsOneEditFromBeginToEnd) {
  host.SetParameter(dualdelay::kLink, 1.0f);
  host.Dispatch(effEditIdle);
  const HWND w = window->GetSafeHwnd();
  const auto drag = [w](POINT from, POINT to) {
    winui::SimulateMouseInput(w, WM_LBUTTONDOWN, MK_LBUTTON, from);
    winui::SimulateMouseInput(w, WM_MOUSEMOVE, MK_LBUTTON, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    winui::SimulateMouseInput(w, WM_MOUSEMOVE, MK_LBUTTON, to);
    winui::SimulateMouseInput(w, WM_LBUTTONUP, 0, to);
  };
  const POINT pan = Centre(kLines[0].panKnob);
  const RECT mode = kLines[1].modeSwitch;
  const POINT slider{(dualdelay::kOutputSliderRect.left + dualdelay::kOutputSliderRect.right) / 2, 0};
  const struct {
    const char* name;
    int32_t param;
    std::function<void()> gesture;
  } cases[] = {
      {"knob drag", dualdelay::kPanL, [&] { drag(POINT{pan.x - 10, pan.y}, POINT{pan.x + 10, pan.y}); }},
      {"slider drag", dualdelay::kOutputLevel, [&] { drag(POINT{slider.x, 57 + 70}, POINT{slider.x, 57 + 110}); }},
      {"switch", dualdelay::kDelayOnL, [&] { Click(Centre(kLines[0].onLed)); }},
      {"mode switch", dualdelay::kTimeModeR, [&] { Click(POINT{(mode.left + mode.right) / 2, mode.bottom - 1}); }},
      {"input menu", dualdelay::kInputSelL, [&] { ClickForMenu(Centre(kLines[0].inputText), 1222); }},
      {"double click", dualdelay::kWetL, [&] {
         const POINT c = Centre(kLines[0].wetKnob);
         winui::SimulateMouseInput(w, WM_LBUTTONDBLCLK, MK_LBUTTON, POINT{c.x - 10, c.y});
         winui::SimulateMouseInput(w, WM_LBUTTONUP, 0, POINT{c.x - 10, c.y});
       }},
  };
  host.SetParameter(dualdelay::kWetL, 0.9f);
  host.Dispatch(effEditIdle);
  for (const auto& c : cases) {
    host.ClearCalls();
    c.gesture();
    std::vector<std::pair<int32_t, int32_t>> edits;  // begins and ends with their parameters
    bool reportedInside = false;
    for (const HostCallRecord& call : host.calls()) {
      if (call.opcode == audioMasterBeginEdit || call.opcode == audioMasterEndEdit)
        edits.emplace_back(call.opcode, call.index);
      else if (call.opcode == audioMasterAutomate && edits.size() == 1)
        reportedInside = true;
    }
    const std::vector<std::pair<int32_t, int32_t>> expected = {{audioMasterBeginEdit, c.param},
                                                               {audioMasterEndEdit, c.param}};
    EXPECT_EQ(edits, expected) << c.name;
    EXPECT_TRUE(reportedInside) << c.name;
  }
}

TEST_F(DualDelayEditorTest, ADoubleClickPutsAKnobBackToItsDefault) {
  host.SetParameter(dualdelay::kWetR, 0.9f);
  host.Dispatch(effEditIdle);
  const POINT c = Centre(kLines[1].wetKnob);
  const HWND w = window->GetSafeHwnd();
  winui::SimulateMouseInput(w, WM_LBUTTONDOWN, MK_LBUTTON, POINT{c.x - 10, c.y});
  winui::SimulateMouseInput(w, WM_LBUTTONUP, 0, POINT{c.x - 10, c.y});
  EXPECT_NEAR(Param(dualdelay::kWetR), 0.2f, 1e-5f);
  winui::SimulateMouseInput(w, WM_LBUTTONDBLCLK, MK_LBUTTON, POINT{c.x - 10, c.y});
  winui::SimulateMouseInput(w, WM_LBUTTONUP, 0, POINT{c.x - 10, c.y});
  EXPECT_FLOAT_EQ(Param(dualdelay::kWetR), 0.5f);
  EXPECT_FLOAT_EQ(window->lines[1].wet.value, 0.5f);
}

TEST_F(DualDelayEditorTest, HostChangesFromAnotherThreadReachTheWindowAtIdle) {
  std::thread automation([&] {
    host.SetParameter(dualdelay::kTimeModeL, 0.5f);
    host.SetParameter(dualdelay::kWetR, 0.75f);
  });
  automation.join();
  EXPECT_EQ(window->ShownMode(0), 0);  // the window's own thread rebinds it
  host.Dispatch(effEditIdle);
  EXPECT_EQ(window->ShownMode(0), 1);
  EXPECT_EQ(window->KnobOf(dualdelay::kBpmL), &window->lines[0].time);
  EXPECT_FLOAT_EQ(window->lines[1].wet.value, 0.75f);
}

// Level meters 3.875 rows a dB from row 23 at 0 dB, mix meters from the
// engine's output peaks; without blocks they fall a quarter dB per idle.
TEST_F(DualDelayEditorTest, MetersFollowTheBlocksAndFall) {
  std::vector<float> l(256, 0.0f), r(256, 0.0f);
  l[10] = 0.5f;
  r[20] = 0.25f;
  host.Process(l, r);
  host.Dispatch(effEditIdle);
  EXPECT_NEAR(window->MeterDb(0), -6.0f, 0.01f);
  EXPECT_NEAR(window->MeterDb(1), -12.0f, 0.01f);
  image = winui::RenderWindow(window->GetSafeHwnd());
  // -6 dB: lit from row 46 of the 155; rows 45 and 48 are no gaps
  const int x = dualdelay::kLevelMeterX[0] + 4;
  EXPECT_LT(image.getPixelAt(x, dualdelay::kLevelMeterTop + 45).getGreen(), 0x40);
  EXPECT_GT(image.getPixelAt(x, dualdelay::kLevelMeterTop + 48).getGreen(), 0xC0);
  for (int i = 0; i < 200; ++i) host.Dispatch(effEditIdle);
  for (int m = 0; m < 6; ++m) EXPECT_FLOAT_EQ(window->MeterDb(m), -38.0f) << m;
}

}  // namespace
