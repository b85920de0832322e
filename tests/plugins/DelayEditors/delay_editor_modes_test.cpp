// What the delay editors do beyond showing values: the time knob that serves
// the time mode's own setting and stands still under the host's tempo, the
// power switch with Shift and Ctrl, and values typed in the unit their text
// shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "TestHost.h"
#include "chorus/ChorusWithEditor.h"
#include "dualdelay/DualDelayWithEditor.h"
#include "moddelay/ModDelayWithEditor.h"
#include "tapdelay/TapDelayWithEditor.h"
#include "winui/Session.h"
#include "winui/WinKeys.h"

namespace {

template <class Effect>
AEffect* Entry(audioMasterCallback host) {
  return framework::CreateEffect<Effect>(host);
}

class EditorModes : public ::testing::Test {
 protected:
  void Open(VstPluginEntry entry) {
    ASSERT_TRUE(host.Create(entry));
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    auto* shell = static_cast<framework::EffectShell*>(static_cast<AudioEffect*>(host.effect()->object));
    window = static_cast<framework::EffectEditor*>(shell->getEditor())->Window();
    chorusWindow = dynamic_cast<chorus::ChorusWindow*>(window);
    tapWindow = dynamic_cast<tapdelay::TapDelayWindow*>(window);
    modWindow = dynamic_cast<moddelay::ModDelayWindow*>(window);
    dualWindow = dynamic_cast<dualdelay::DualDelayWindow*>(window);
    winui::RenderWindow(window->GetSafeHwnd());
  }
  RECT PowerRect() const {
    if (chorusWindow != nullptr) return chorus::kPowerRect;
    if (tapWindow != nullptr) return tapdelay::kPowerRect;
    if (modWindow != nullptr) return moddelay::kPowerRect;
    return dualdelay::kPowerRect;
  }
  RECT ValueTextRect(int32_t param) const {
    if (tapWindow != nullptr) return tapdelay::ValueTextRect(param);
    for (const chorus::ValueField& f : chorus::kValueFields)
      if (f.param == param) return f.rect;
    ADD_FAILURE() << "no text for " << param;
    return RECT{};
  }
  void TearDown() override {
    winui::SetSimulatedKeyState(VK_SHIFT, false);
    winui::SetSimulatedKeyState(VK_CONTROL, false);
    if (window != nullptr) host.Dispatch(effEditClose);
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  void Press(POINT pt) { winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, pt); }
  void Release(POINT pt) { winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONUP, 0, pt); }
  void Click(POINT pt) {
    Press(pt);
    Release(pt);
  }
  // A press left of the knob's centre (90 degrees: 0.2 of the range), a
  // drag above it and the release back where the press was.
  void TurnKnob(const RECT& knob) {
    const POINT c = Centre(knob);
    Press(POINT{c.x - 10, c.y});
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, POINT{c.x, c.y - 10});
    Release(POINT{c.x - 10, c.y});
  }
  float Param(int32_t index) { return host.effect()->getParameter(host.effect(), index); }
  bool PopupShown() { return (window->ValuePopup().GetStyle() & WS_VISIBLE) != 0; }
  void ClosePopup() {
    window->ValuePopup().ShowWindow(SW_HIDE);
    window->SendMessage(framework::kValueCancelled, 0, 0);
  }
  long Brightness(const juce::Image& image, const RECT& r) {
    long sum = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const juce::Colour c = image.getPixelAt(x, y);
        sum += c.getRed() + c.getGreen() + c.getBlue();
      }
    return sum;
  }

  TestHost host;
  framework::EditorWindow* window = nullptr;
  chorus::ChorusWindow* chorusWindow = nullptr;
  tapdelay::TapDelayWindow* tapWindow = nullptr;
  moddelay::ModDelayWindow* modWindow = nullptr;
  dualdelay::DualDelayWindow* dualWindow = nullptr;
};

// MS: the knob turns the delay time; BPM: the same knob turns the tempo and
// the tempo text takes typed tempi; HOST: it is dimmed, neither turns nor
// takes typing. A mode the host sets from another thread rebinds it at idle.
TEST_F(EditorModes, ModDelayTimeKnobFollowsTheTimeMode) {
  Open(&Entry<moddelay::ModDelayWithEditor>);
  ASSERT_NE(modWindow, nullptr);
  const RECT knobRect = moddelay::kTimeKnobRect;
  const auto segment = [](int s) { return POINT{moddelay::kTimeModeRect.left + 35 + 70 * s, 199}; };
  framework::CQVTNewBitmapTumamiDC* knob = &modWindow->time;
  EXPECT_EQ(window->KnobOf(moddelay::kDelayTime), knob);
  EXPECT_EQ(window->KnobOf(moddelay::kBpm), nullptr);
  TurnKnob(knobRect);
  EXPECT_NEAR(Param(moddelay::kDelayTime), 0.2f, 1e-5f);
  Click(Centre(moddelay::kDelayTextRect));
  EXPECT_TRUE(PopupShown());
  ClosePopup();
  Click(Centre(moddelay::kBpmTextRect));
  EXPECT_FALSE(PopupShown());

  Click(segment(1));
  EXPECT_FLOAT_EQ(Param(moddelay::kTimeMode), 0.5f);
  ASSERT_EQ(window->KnobOf(moddelay::kBpm), knob);
  EXPECT_EQ(window->KnobOf(moddelay::kDelayTime), nullptr);
  EXPECT_FLOAT_EQ(knob->value, Param(moddelay::kBpm));
  EXPECT_EQ(knob->enabled, 1);
  TurnKnob(knobRect);
  EXPECT_NEAR(Param(moddelay::kBpm), 0.2f, 1e-5f);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, moddelay::kBpm), "124.0");
  Click(Centre(moddelay::kBpmTextRect));
  EXPECT_TRUE(PopupShown());
  ClosePopup();
  Click(Centre(moddelay::kDelayTextRect));
  EXPECT_FALSE(PopupShown());
  const juce::Image lit = winui::RenderWindow(window->GetSafeHwnd());

  Click(segment(2));
  EXPECT_FLOAT_EQ(Param(moddelay::kTimeMode), 1.0f);
  ASSERT_EQ(window->KnobOf(moddelay::kDelayTime), knob);
  EXPECT_EQ(knob->enabled, 0);
  const float delay = Param(moddelay::kDelayTime);
  const size_t reports = host.CallsOf(audioMasterAutomate).size();
  TurnKnob(knobRect);
  EXPECT_EQ(Param(moddelay::kDelayTime), delay);
  EXPECT_EQ(host.CallsOf(audioMasterAutomate).size(), reports);
  EXPECT_EQ(knob->tracking, 0);
  Click(Centre(moddelay::kDelayTextRect));
  EXPECT_FALSE(PopupShown());
  const juce::Image dim = winui::RenderWindow(window->GetSafeHwnd());
  EXPECT_LT(Brightness(dim, knobRect), Brightness(lit, knobRect) * 6 / 10);

  std::thread automation([&] { host.SetParameter(moddelay::kTimeMode, 0.0f); });
  automation.join();
  EXPECT_EQ(knob->enabled, 0);  // the window's own thread rebinds it
  host.Dispatch(effEditIdle);
  EXPECT_EQ(knob->enabled, 1);
  EXPECT_EQ(modWindow->ShownMode(), 0);
  EXPECT_EQ(window->KnobOf(moddelay::kDelayTime), knob);
}

// DualDelay's lines each have such a knob, bound by their own mode.
TEST_F(EditorModes, DualDelayLineKnobsFollowTheirOwnModes) {
  Open(&Entry<dualdelay::DualDelayWithEditor>);
  ASSERT_NE(dualWindow, nullptr);
  host.SetParameter(dualdelay::kTimeModeR, 0.5f);
  host.SetParameter(dualdelay::kTimeModeL, 1.0f);
  host.Dispatch(effEditIdle);
  framework::CQVTNewBitmapTumamiDC* right = window->KnobOf(dualdelay::kBpmR);
  framework::CQVTNewBitmapTumamiDC* left = window->KnobOf(dualdelay::kDelayTimeL);
  ASSERT_EQ(right, &dualWindow->lines[1].time);
  ASSERT_EQ(left, &dualWindow->lines[0].time);
  EXPECT_EQ(window->KnobOf(dualdelay::kDelayTimeR), nullptr);
  EXPECT_EQ(right->enabled, 1);
  EXPECT_EQ(left->enabled, 0);
  TurnKnob(dualdelay::kLines[1].timeKnob);
  EXPECT_NEAR(Param(dualdelay::kBpmR), 0.2f, 1e-5f);
  Click(Centre(dualdelay::kLines[1].bpmText));
  EXPECT_TRUE(PopupShown());
  ClosePopup();
  Click(Centre(dualdelay::kLines[1].delayText));
  EXPECT_FALSE(PopupShown());
  const float leftTime = Param(dualdelay::kDelayTimeL);
  TurnKnob(dualdelay::kLines[0].timeKnob);
  EXPECT_EQ(Param(dualdelay::kDelayTimeL), leftTime);
  Click(Centre(dualdelay::kLines[0].delayText));
  EXPECT_FALSE(PopupShown());
}

// Shift on the power switch restores the current program from the factory
// bank; Ctrl restores the whole bank where the plug-in has that. ModDelay
// and DualDelay then keep the switch's own change out.
TEST_F(EditorModes, PowerSwitchWithShiftOrCtrl) {
  struct Case {
    const char* name;
    VstPluginEntry entry;
    int32_t probe;  // a parameter whose factory value is not 0.37
    bool ctrlRestoresBank;
    bool ctrlTurnsPower;
  } cases[] = {
      {"moddelay", &Entry<moddelay::ModDelayWithEditor>, moddelay::kDepth, false, false},
      {"dualdelay", &Entry<dualdelay::DualDelayWithEditor>, dualdelay::kWetL, true, false},
      {"tapdelay", &Entry<tapdelay::TapDelayWithEditor>, tapdelay::kBalance, false, true},
      {"chorus", &Entry<chorus::ChorusWithEditor>, chorus::kRate, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.entry);
    const float factory = Param(c.probe);
    ASSERT_NE(factory, 0.37f);
    const auto changeBoth = [&] {
      host.Dispatch(effSetProgram, 0, 1);
      host.SetParameter(c.probe, 0.37f);
      host.Dispatch(effSetProgram, 0, 0);
      host.SetParameter(c.probe, 0.37f);
      host.Dispatch(effEditIdle);
    };
    const POINT power = Centre(PowerRect());
    changeBoth();
    winui::SetSimulatedKeyState(VK_SHIFT, true);
    Click(power);
    winui::SetSimulatedKeyState(VK_SHIFT, false);
    EXPECT_EQ(Param(c.probe), factory);
    EXPECT_EQ(Param(0), 1.0f);  // the factory program's power
    host.Dispatch(effSetProgram, 0, 1);
    EXPECT_EQ(Param(c.probe), 0.37f);  // the other programs stay
    host.Dispatch(effSetProgram, 0, 0);

    changeBoth();
    winui::SetSimulatedKeyState(VK_CONTROL, true);
    Click(power);
    winui::SetSimulatedKeyState(VK_CONTROL, false);
    EXPECT_EQ(Param(c.probe), c.ctrlRestoresBank ? factory : 0.37f);
    EXPECT_EQ(Param(0), c.ctrlTurnsPower && !c.ctrlRestoresBank ? 0.0f : 1.0f);
    host.Dispatch(effEditIdle);
    EXPECT_EQ(window->SwitchOf(0)->state, Param(0) == 1.0f ? 1 : 0);
    host.Dispatch(effSetProgram, 0, 1);
    EXPECT_EQ(Param(c.probe), c.ctrlRestoresBank ? factory : 0.37f);
    EXPECT_EQ(host.effect()->dispatcher(host.effect(), effGetProgram, 0, 0, nullptr, 0.0f), 1);
    host.Dispatch(effSetProgram, 0, 0);

    // A plain click turns the power off in each.
    Click(power);
    EXPECT_EQ(Param(0), c.ctrlTurnsPower && !c.ctrlRestoresBank ? 1.0f : 0.0f);
    host.Dispatch(effEditClose);
    host.Unload();
    window = nullptr;
  }
}

// Levels that are linear gains are typed in dB, 0..1 amounts in percent,
// as their texts show them; the popup opens on the shown value.
TEST_F(EditorModes, ValuesAreTypedInTheUnitTheirTextShows) {
  struct Case {
    VstPluginEntry entry;
    int32_t param;
    const char* opens;
    const char* typed;
    const char* shown;
  } cases[] = {
      {&Entry<chorus::ChorusWithEditor>, chorus::kOutput, "0", "-35", "-3.5"},
      {&Entry<chorus::ChorusWithEditor>, chorus::kInput, "0", "-9999", "-59.8"},  // limited to the bottom
      {&Entry<chorus::ChorusWithEditor>, chorus::kFeedback, "0", "505", "50.5"},
      {&Entry<chorus::ChorusWithEditor>, chorus::kWetLevel, "500", "1234", "100.0"},
      {&Entry<chorus::ChorusWithEditor>, chorus::kPreDelay, "0", "125", "12.5"},  // a real value as it was
      {&Entry<tapdelay::TapDelayWithEditor>, tapdelay::kDelayGain + 2, "-60", "-120", "-12.0"},
      {&Entry<tapdelay::TapDelayWithEditor>, tapdelay::kOutput, "0", "60", "6.0"},
      {&Entry<tapdelay::TapDelayWithEditor>, tapdelay::kDelayTime + 1, "100", "12345", "1234.5"},
      {&Entry<tapdelay::TapDelayWithEditor>, tapdelay::kDelayTime + 5, "100", "50000", "4000.0"},  // the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Open(c.entry);
    Click(Centre(ValueTextRect(c.param)));
    framework::CQVTFloatEditWnd& popup = window->ValuePopup();
    ASSERT_TRUE(PopupShown());
    char text[50] = {};
    popup.Edit().SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, c.opens);
    popup.Edit().SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
    window->SendMessage(framework::kValueEntered, 0, 0);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.param), c.shown);
    host.Dispatch(effEditClose);
    host.Unload();
    window = nullptr;
  }
}

}  // namespace
