// The enhancer's editor opened by the scripted host headless: its panel
// renders, host automation moves the sliders and faders, the levels are
// typed in dB, and the meters follow the audio and fall to nothing once it
// stops.
#include <gtest/gtest.h>

#include "EnhancerEditor.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "TypedEntry.h"
#include "winui/Session.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<EnhancerWithEditor>(host); }

class EnhancerEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<EnhancerWithEditor*>(host.effect()->object);
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(effSetBlockSize, 0, 512);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->Panel();
    ASSERT_NE(window, nullptr);
    image = winui::RenderWindow(window->GetSafeHwnd());
    ASSERT_TRUE(window->painted());
  }
  void TearDown() override { host.Dispatch(effEditClose); }
  void Idle(int times = 1) {
    for (int i = 0; i < times; ++i) host.Dispatch(effEditIdle);
    winui::PumpPendingMessages();
  }

  TestHost host;
  EnhancerWithEditor* effect = nullptr;
  enhancer::PanelWindow* window = nullptr;
  juce::Image image;
};

TEST_F(EnhancerEditorTest, PanelRendersAndHostAutomationMovesTheControls) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right, 467);
  EXPECT_EQ(rect->bottom, 227);
  EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/enhancer_editor.png"));
  for (int32_t i = 0; i < 4; ++i) host.SetParameter(Enhancer::kFrequency + i, 0.2f * static_cast<float>(i + 1));
  host.SetParameter(Enhancer::kInput, 0.25f);
  host.SetParameter(Enhancer::kOnOff, 0.0f);
  Idle();
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(window->sliders[i].value, 0.2f * static_cast<float>(i + 1)) << i;
  EXPECT_EQ(window->input.value, 0.25f);
  EXPECT_EQ(window->power.state, 0);
}

TEST_F(EnhancerEditorTest, MetersFollowTheAudioAndReachTheFloorAfter152Idles) {
  host.SetParameter(Enhancer::kMix, 0.0f);
  std::vector<float> l(512, 1.0f), r(512, 0.25f);
  host.Process(l, r);
  Idle();
  const auto& m = window->MeterLevels();
  EXPECT_NEAR(m[0], 0.0, 1e-6);
  EXPECT_NEAR(m[1], 20 * std::log10(0.25), 1e-4);
  EXPECT_NEAR(m[2], 0.0, 1e-4);
  std::vector<float> quiet(512, 0.0f), quietR(512, 0.0f);
  host.Process(quiet, quietR);
  Idle(151);
  EXPECT_GT(m[0], -38.0);
  Idle();
  EXPECT_EQ(m[0], -38.0);
}

// The level texts open the kit's popup in dB, as they show it; the typed
// level reaches the effect as its gain.
TEST_F(EnhancerEditorTest, LevelsAreTypedInDecibels) {
  const RECT output = {404, 184, 438, 200}, input = {14, 184, 48, 200};
  typedentry::ExpectTypedAsShown(host, *window, effect->Identity().ranges,
                                 {{output, Enhancer::kOutput, "-60", "-6.0", 0.5, "-60"},
                                  {output, Enhancer::kOutput, "90", "6.0", 2.0, "60"},  // held at the row's end
                                  {input, Enhancer::kInput, "-120", "-12.0", 0.25, "-120"},
                                  {input, Enhancer::kInput, "-999", "-59.8", 0.001, "-597"}});  // the row's floor
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(EnhancerEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 11); }

}  // namespace
