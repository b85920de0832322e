// The bit reducer's editor opened by the scripted host headless: its panel
// renders, host automation moves the controls, the mode buttons act as a
// pair, the step counts take whole numbers in their own popup, the levels
// are typed in dB, and the meters follow the audio.
#include <gtest/gtest.h>

#include "BitReducerEditor.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "framework/gui/FloatEditWnd.h"
#include "winui/Session.h"
#include "winui/WinUserConst.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<BitReducerWithEditor>(host); }

class BitReducerEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<BitReducerWithEditor*>(host.effect()->object);
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(effSetBlockSize, 0, 512);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->Panel();
    ASSERT_NE(window, nullptr);
    image = winui::RenderWindow(window->GetSafeHwnd());
    ASSERT_TRUE(window->painted());
    host.ClearCalls();
  }
  void TearDown() override { host.Dispatch(effEditClose); }

  void Idle(int times = 1) {
    for (int i = 0; i < times; ++i) host.Dispatch(effEditIdle);
    winui::PumpPendingMessages();
  }
  void Click(RECT r) {
    const POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, pt);
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONUP, 0, pt);
  }
  // Whether the button's lamp (its centre pixel) is lit.
  bool Lit(RECT r) {
    image = winui::RenderWindow(window->GetSafeHwnd());
    const juce::Colour c = image.getPixelAt((r.left + r.right) / 2, r.top + 6);
    return c.getRed() > 0xC0;
  }

  TestHost host;
  BitReducerWithEditor* effect = nullptr;
  bitreducer::PanelWindow* window = nullptr;
  juce::Image image;
};

TEST_F(BitReducerEditorTest, PanelHasTheBackgroundsSizeAndRenders) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 467);
  EXPECT_EQ(rect->bottom - rect->top, 227);
  EXPECT_EQ(image.getWidth(), 467);
  EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/bit_reducer_editor.png"));
  EXPECT_TRUE(Lit(bitreducer::kHoldRect));
  EXPECT_FALSE(Lit(bitreducer::kRampRect));
}

TEST_F(BitReducerEditorTest, HostAutomationMovesTheControls) {
  host.SetParameter(BitReducer::kSampleDivide, 1.0f);
  host.SetParameter(BitReducer::kOutput, 0.25f);
  host.SetParameter(BitReducer::kMono, 1.0f);
  host.SetParameter(BitReducer::kMode, 1.0f);
  Idle();
  EXPECT_EQ(window->sampleDivide.value, 1.0f);
  EXPECT_EQ(window->output.value, 0.25f);
  EXPECT_EQ(window->mono.state, 1);
  EXPECT_TRUE(Lit(bitreducer::kRampRect));
  EXPECT_FALSE(Lit(bitreducer::kHoldRect));
}

TEST_F(BitReducerEditorTest, ModeButtonsActAsAPair) {
  Click(bitreducer::kHoldRect);  // lit: nothing happens
  EXPECT_TRUE(host.CallsOf(audioMasterAutomate).empty());
  Click(bitreducer::kRampRect);
  EXPECT_EQ(host.GetParameter(BitReducer::kMode), 1.0f);
  EXPECT_TRUE(Lit(bitreducer::kRampRect));
  EXPECT_FALSE(Lit(bitreducer::kHoldRect));
  Click(bitreducer::kRampRect);  // lit now: stays
  EXPECT_EQ(host.GetParameter(BitReducer::kMode), 1.0f);
  Click(bitreducer::kHoldRect);
  EXPECT_EQ(host.GetParameter(BitReducer::kMode), 0.0f);
  EXPECT_TRUE(Lit(bitreducer::kHoldRect));
  EXPECT_FALSE(Lit(bitreducer::kRampRect));
  const auto automated = host.CallsOf(audioMasterAutomate);
  ASSERT_EQ(automated.size(), 2u);
  EXPECT_EQ(automated[1].index, BitReducer::kMode);
  EXPECT_EQ(automated[1].opt, 0.0f);
}

TEST_F(BitReducerEditorTest, MetersFollowTheAudioAndFallWhenItStops) {
  std::vector<float> first(32, 0.5f), firstR(32, 0.125f);
  host.Process(first, firstR);
  Idle();
  const auto& m = window->MeterLevels();
  EXPECT_NEAR(m[0], 20 * std::log10(0.5), 0.01);
  EXPECT_NEAR(m[1], 20 * std::log10(0.125), 0.01);
  EXPECT_EQ(m[2], -38.0);  // the delay line is still filling: the outputs are silent
  std::vector<float> l(512, 0.5f), r(512, 0.125f);
  host.Process(l, r);
  Idle();
  EXPECT_NEAR(m[2], 20 * std::log10(0.5), 0.01);
  std::vector<float> quiet(512, 0.0f), quietR(512, 0.0f);
  host.Process(quiet, quietR);
  Idle(4);
  EXPECT_NEAR(m[0], 20 * std::log10(0.5) - 1.0, 0.01);
}

TEST_F(BitReducerEditorTest, StepCountsTakeWholeNumbersWithinTheirRows) {
  struct Case {
    RECT text;
    int param, popupId;
    const char* typed;
    const char* shown;
  } cases[] = {{bitreducer::kSampleDivideTextRect, 3, 120, "100", "64"},
               {bitreducer::kSampleDivideTextRect, 3, 120, "7", "7"},
               {bitreducer::kBitWidthTextRect, 4, 121, "2", "4"},
               {bitreducer::kBitWidthTextRect, 4, 121, "12", "12"}};
  for (const Case& c : cases) {
    host.ClearCalls();
    Click(c.text);
    framework::CQVTSpinEditWnd& popup = window->StepPopup();
    ASSERT_NE(popup.GetStyle() & WS_VISIBLE, 0u) << c.typed;
    EXPECT_EQ(window->ValuePopup().GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(window->PopupId(), c.popupId);
    popup.Edit().SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
    window->SendMessage(framework::kValueEntered, 0, 0);
    EXPECT_EQ(window->PopupId(), -1);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.param), c.shown) << c.typed;
    EXPECT_FALSE(host.CallsOf(audioMasterAutomate).empty()) << c.typed;
  }
  // A click elsewhere drops an entry unapplied.
  Click(bitreducer::kSampleDivideTextRect);
  window->StepPopup().Edit().SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("30"));
  Click(bitreducer::kMonoRect);
  EXPECT_EQ(window->StepPopup().GetStyle() & WS_VISIBLE, 0u);
  EXPECT_EQ(window->PopupId(), -1);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 3), "7");
}

// The level texts open the kit's popup in dB, as they show it; the typed
// level reaches the effect through the shell's call as its gain.
TEST_F(BitReducerEditorTest, LevelsAreTypedInDecibels) {
  const struct {
    RECT text;
    int param;
    const char* typed;  // tenths of a dB
    const char* shown;
    double gain, maxGain;  // the row runs from a gain of 0.001
  } cases[] = {{RECT{404, 188, 438, 204}, BitReducer::kOutput, "-60", "-6.0", 0.5, 2.0},
               {RECT{404, 188, 438, 204}, BitReducer::kOutput, "90", "6.0", 2.0, 2.0},  // held at the row's end
               {RECT{14, 188, 48, 204}, BitReducer::kInput, "-120", "-12.0", 0.25, 1.0}};
  for (const auto& c : cases) {
    host.ClearCalls();
    Click(c.text);
    framework::CQVTFloatEditWnd& popup = window->ValuePopup();
    ASSERT_NE(popup.GetStyle() & WS_VISIBLE, 0u) << c.typed;
    popup.Edit().SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
    window->SendMessage(framework::kValueEntered, 0, 0);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.param), c.shown) << c.typed;
    // within the half of a last digit the kit adds to what is typed
    EXPECT_NEAR(0.001 + host.GetParameter(c.param) * (c.maxGain - 0.001), c.gain, 1e-3) << c.typed;
    EXPECT_FALSE(host.CallsOf(audioMasterAutomate).empty()) << c.typed;
  }
  // Opened again, the popup holds the level in dB.
  Click(RECT{14, 188, 48, 204});
  char text[50] = {};
  window->ValuePopup().Edit().SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "-120");
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(BitReducerEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 13); }

}  // namespace
