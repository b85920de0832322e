// The test gain plug-in's editor, opened by the scripted host headless: the
// mouse reaches the effect as edits the host sees, the effect's changes
// reach the controls on the editor's idle, and the window shows both.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestGainEditor.h"
#include "TestHost.h"
#include "winui/Session.h"
#include "winui/WinKeys.h"
#include "winui/WinUserConst.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<ShellTestGainWithEditor>(host); }

class EditorBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<ShellTestGainWithEditor*>(host.effect()->object);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->TestWindow();
    ASSERT_NE(window, nullptr);
    image = winui::RenderWindow(window->GetSafeHwnd());  // the first paint
    ASSERT_TRUE(window->painted());
    host.ClearCalls();
  }
  void TearDown() override { host.Dispatch(effEditClose); }

  void Mouse(UINT message, POINT pt) {
    winui::SimulateMouseInput(window->GetSafeHwnd(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, pt);
  }
  uint32_t Pixel(int x, int y) {
    const juce::Colour c = image.getPixelAt(x, y);
    return static_cast<uint32_t>(c.getRed()) << 16 | static_cast<uint32_t>(c.getGreen()) << 8 | c.getBlue();
  }
  // The knob strip's frames carry red = 4 x frame in their top-left pixel.
  int ShownKnobFrame() {
    image = winui::RenderWindow(window->GetSafeHwnd());
    return static_cast<int>(Pixel(testgain::kKnobRect.left, testgain::kKnobRect.top) >> 16) / 4;
  }
  std::vector<float> Automated(int32_t index) {
    std::vector<float> out;
    for (const HostCallRecord& c : host.CallsOf(audioMasterAutomate))
      if (c.index == index) out.push_back(c.opt);
    return out;
  }

  TestHost host;
  ShellTestGainWithEditor* effect = nullptr;
  testgain::GainWindow* window = nullptr;
  juce::Image image;
};

TEST_F(EditorBindingTest, TheRectangleIsTheBackgroundsAndTheKnobShowsTheGain) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->right - rect->left, 200);
  EXPECT_EQ(rect->bottom - rect->top, 140);
  EXPECT_EQ(image.getWidth(), 200);
  EXPECT_EQ(image.getHeight(), 140);
  EXPECT_FLOAT_EQ(window->knob.value, 0.5f);  // the gain's default
  EXPECT_EQ(ShownKnobFrame(), 30);
  EXPECT_EQ(window->power.state, 1);
  EXPECT_EQ(Pixel(testgain::kPowerRect.left + 15, testgain::kPowerRect.top + 10), 0x40F060u);  // lit
  EXPECT_EQ(Pixel(150 - 1, 60), 0x202830u);  // the background beside the fader
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/test_gain_editor.png"));
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, const_cast<char*>("bypass")), 0);
}

TEST_F(EditorBindingTest, AKnobDragIsOneEditTheHostSeesFromBeginToEnd) {
  const RECT& k = testgain::kKnobRect;  // centre (80, 50)
  Mouse(WM_LBUTTONDOWN, POINT{k.left + 2, 50});  // left of the centre: 90 degrees
  Mouse(WM_MOUSEMOVE, POINT{80, k.top + 2});     // above: 180
  Mouse(WM_MOUSEMOVE, POINT{k.right - 2, 50});   // right: 270
  Mouse(WM_LBUTTONUP, POINT{k.right - 2, 50});

  const std::vector<float> values = Automated(1);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_NEAR(values[0], 0.2f, 1e-6);
  EXPECT_NEAR(values[1], 0.5f, 1e-6);
  EXPECT_NEAR(values[2], 0.8f, 1e-6);
  EXPECT_NEAR(values[3], 0.8f, 1e-6);  // the release takes the point once more
  const auto& calls = host.calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().opcode, audioMasterBeginEdit);
  EXPECT_EQ(calls.front().index, 1);
  EXPECT_EQ(calls.back().opcode, audioMasterEndEdit);
  EXPECT_EQ(calls.back().index, 1);
  EXPECT_EQ(host.CallsOf(audioMasterBeginEdit).size(), 1u);

  EXPECT_NEAR(host.GetParameter(1), 0.8f, 1e-6);
  EXPECT_NEAR(window->slider.value, 0.8f, 1e-6);  // the fader of the same gain follows
  EXPECT_EQ(ShownKnobFrame(), 48);
  char text[64] = {};
  host.Dispatch(effGetParamDisplay, 1, 0, text);
  EXPECT_NE(std::string(text).find("14.4"), std::string::npos) << text;
}

TEST_F(EditorBindingTest, TheFaderAndTheSwitchEditTheirParameters) {
  const RECT& s = testgain::kSliderRect;  // thumb 10 high: ends at y 5 and 115 of the track
  Mouse(WM_LBUTTONDOWN, POINT{s.left + 5, s.top + 60});
  Mouse(WM_LBUTTONUP, POINT{s.left + 5, s.top + 60});
  EXPECT_NEAR(host.GetParameter(1), 0.5f, 1e-6);
  Mouse(WM_LBUTTONDOWN, POINT{s.left + 5, s.top + 60});
  Mouse(WM_MOUSEMOVE, POINT{s.left + 5, s.top + 16});
  Mouse(WM_LBUTTONUP, POINT{s.left + 5, s.top + 200});  // past the minimum end
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.0f);
  EXPECT_FLOAT_EQ(window->knob.value, 0.0f);
  const std::vector<float> fader = Automated(1);
  ASSERT_EQ(fader.size(), 2u);  // the presses at the present 0.5 are not reported
  EXPECT_NEAR(fader[0], 0.9f, 1e-6);
  EXPECT_FLOAT_EQ(fader[1], 0.0f);

  host.ClearCalls();
  Mouse(WM_LBUTTONDOWN, POINT{testgain::kPowerRect.left + 3, testgain::kPowerRect.top + 3});
  Mouse(WM_LBUTTONUP, POINT{testgain::kPowerRect.left + 3, testgain::kPowerRect.top + 3});
  EXPECT_EQ(window->power.state, 0);
  EXPECT_FLOAT_EQ(host.GetParameter(0), 0.0f);
  ASSERT_EQ(Automated(0).size(), 1u);
  EXPECT_EQ(host.CallsOf(audioMasterBeginEdit).size(), 1u);
  EXPECT_EQ(host.CallsOf(audioMasterEndEdit).size(), 1u);
}

TEST_F(EditorBindingTest, HostChangesReachTheControlsOnIdleOnly) {
  host.SetParameter(1, 0.25f);
  EXPECT_FLOAT_EQ(window->knob.value, 0.5f);  // nothing drawn from the caller's thread
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->knob.value, 0.25f);
  EXPECT_FLOAT_EQ(window->slider.value, 0.25f);
  EXPECT_EQ(ShownKnobFrame(), 15);
  EXPECT_TRUE(Automated(1).empty());  // the host's own change is not sent back

  host.Suspend();
  host.Dispatch(effEditIdle);
  EXPECT_EQ(window->power.state, 0);
  host.Resume();
  host.Dispatch(effEditIdle);
  EXPECT_EQ(window->power.state, 1);
}

TEST_F(EditorBindingTest, TheModifiedIndicatorLightsOnAnEditAndAClickOnItReverts) {
  const RECT& m = testgain::kModifiedRect;
  const auto lamp = [&] {
    image = winui::RenderWindow(window->GetSafeHwnd());
    return Pixel(m.left + 5, m.top + 5);
  };
  EXPECT_EQ(lamp(), 0x303030u);
  const RECT& k = testgain::kKnobRect;
  Mouse(WM_LBUTTONDOWN, POINT{k.right - 2, 50});
  Mouse(WM_LBUTTONUP, POINT{k.right - 2, 50});
  host.Dispatch(effEditIdle);
  EXPECT_EQ(lamp(), 0xF04020u);
  Mouse(WM_LBUTTONDOWN, POINT{m.left + 2, m.top + 2});
  Mouse(WM_LBUTTONUP, POINT{m.left + 2, m.top + 2});
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.5f);
  EXPECT_FLOAT_EQ(window->knob.value, 0.5f);
  EXPECT_EQ(lamp(), 0x303030u);
}

TEST_F(EditorBindingTest, ShiftOnThePowerSwitchAlsoRestoresTheFactoryProgram) {
  host.SetParameter(1, 0.9f);
  host.Dispatch(effEditIdle);
  winui::SetSimulatedKeyState(VK_SHIFT, true);
  Mouse(WM_LBUTTONDOWN, POINT{testgain::kPowerRect.left + 3, testgain::kPowerRect.top + 3});
  Mouse(WM_LBUTTONUP, POINT{testgain::kPowerRect.left + 3, testgain::kPowerRect.top + 3});
  winui::ClearSimulatedKeyStates();
  ASSERT_EQ(Automated(0).size(), 1u);
  EXPECT_FLOAT_EQ(Automated(0)[0], 0.0f);  // the switch turned over first
  EXPECT_FLOAT_EQ(host.GetParameter(0), 1.0f);
  EXPECT_FLOAT_EQ(host.GetParameter(1), 0.5f);
  host.Dispatch(effEditIdle);
  EXPECT_EQ(window->power.state, 1);
  EXPECT_FLOAT_EQ(window->knob.value, 0.5f);
}

TEST_F(EditorBindingTest, ADoubleClickOnTheSwitchIsTwoPresses) {
  const POINT at{testgain::kPowerRect.left + 3, testgain::kPowerRect.top + 3};
  Mouse(WM_LBUTTONDOWN, at);
  Mouse(WM_LBUTTONUP, at);
  Mouse(WM_LBUTTONDBLCLK, at);
  Mouse(WM_LBUTTONUP, at);
  EXPECT_EQ(Automated(0), (std::vector<float>{0.0f, 1.0f}));
  EXPECT_EQ(window->power.state, 1);
}

TEST(EnteredValue, TheTypedIntegerIsScaledRoundedAndClamped) {
  struct Case {
    const char* text;
    int decimals;
    double real;
  } cases[] = {
      {"123", 1, 12.305},  {"-123", 1, -12.305}, {"0", 1, 0.005},      {"1234", 2, 12.3405},
      {"abc", 1, 0.005},   {"9999", 1, 24.0},    {"-9999", 1, -24.0},  {"99999999999999999999", 1, 0.005},
      {"12.5", 1, 1.205},  {"", 2, 0.0005},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(framework::EditorWindow::RealFromEnteredText(c.text, c.decimals, -24.0, 24.0), c.real, 1e-9)
        << c.text;
}

}  // namespace
