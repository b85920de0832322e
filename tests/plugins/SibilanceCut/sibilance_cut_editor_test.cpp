// The de-esser's editor opened by the scripted host headless: its panel
// renders, host automation moves the knobs, LISTEN reaches only the effect,
// the levels are typed in dB, and the gain-reduction meter follows the audio
// and returns when it stops.
#include <gtest/gtest.h>

#include <cmath>

#include "SibilanceCutEditor.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "TypedEntry.h"
#include "winui/Session.h"
#include "winui/WinUserConst.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<SibilanceCutWithEditor>(host); }

class SibilanceCutEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<SibilanceCutWithEditor*>(host.effect()->object);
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
  // Blocks of a loud sibilant tone.
  void Sibilance(int blocks) {
    for (int b = 0; b < blocks; ++b) {
      std::vector<float> l(512), r(512);
      for (size_t i = 0; i < l.size(); ++i) l[i] = r[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 6000 * (b * 512 + i) / 48000.0));
      host.Process(l, r);
    }
  }

  TestHost host;
  SibilanceCutWithEditor* effect = nullptr;
  sibilancecut::PanelWindow* window = nullptr;
  juce::Image image;
};

TEST_F(SibilanceCutEditorTest, PanelRendersAndHostAutomationTurnsTheKnobs) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right, 467);
  EXPECT_EQ(rect->bottom, 227);
  host.SetParameter(SibilanceCut::kThreshold, 0.6f);
  host.SetParameter(SibilanceCut::kHiFreq, 0.9f);
  host.SetParameter(SibilanceCut::kSideChain, 0.0f);
  Idle();
  EXPECT_EQ(window->knobs[0].value, 0.6f);
  EXPECT_EQ(window->knobs[5].value, 0.9f);
  EXPECT_EQ(window->sideChain.state, 0);
  image = winui::RenderWindow(window->GetSafeHwnd());
  EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/sibilance_cut_editor.png"));
}

TEST_F(SibilanceCutEditorTest, ListenReachesOnlyTheEffect) {
  const RECT r = sibilancecut::kListenRect;
  const POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, pt);
  winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONUP, 0, pt);
  EXPECT_TRUE(effect->Listening());
  EXPECT_TRUE(host.CallsOf(audioMasterAutomate).empty());
  Sibilance(4);
  Idle();
  EXPECT_EQ(window->ReductionDb(), 0.0);  // listening: no reduction shown
}

TEST_F(SibilanceCutEditorTest, ReductionMeterFollowsTheAudioAndReturns) {
  host.SetParameter(SibilanceCut::kThreshold, 0.6f);  // -40 dB
  host.SetParameter(SibilanceCut::kRatio, 3.0f / 63.0f);
  host.SetParameter(SibilanceCut::kAutoThreshold, 0.0f);
  Sibilance(8);
  Idle();
  const double shown = window->ReductionDb();
  EXPECT_NEAR(shown, std::max(-40.0, 6.0 * std::log2(effect->GetGainMeter())), 1e-6);
  EXPECT_LT(shown, -10.0);
  Idle(3);  // no blocks between: 1 dB back per idle
  EXPECT_NEAR(window->ReductionDb(), shown + 3.0, 1e-9);
}

// The level texts open the kit's popup in dB, as they show it, and the typed
// level reaches the effect as its gain; the threshold stays in its own dB.
TEST_F(SibilanceCutEditorTest, LevelsAreTypedInDecibels) {
  const RECT output = {404, 185, 438, 199}, input = {14, 185, 48, 199}, threshold = {255, 104, 303, 118};
  typedentry::ExpectTypedAsShown(host, *window, effect->Identity().ranges,
                                 {{output, SibilanceCut::kOutput, "120", "12.0", 4.0, "120"},
                                  {output, SibilanceCut::kOutput, "250", "19.9", 10.0, "199"},  // held at the row's end
                                  {input, SibilanceCut::kInput, "-60", "-6.0", 0.5, "-60"},
                                  {threshold, SibilanceCut::kThreshold, "-200", "-20.0", -20.0, "-200"}});
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(SibilanceCutEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 18); }

}  // namespace
