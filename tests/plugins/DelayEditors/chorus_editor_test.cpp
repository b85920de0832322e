// The chorus's editor opened headless by the scripted host: the panel's size,
// each knob drawn at its place with the frame of its value, host changes
// from another thread shown at idle, and the meters following the blocks.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TestHost.h"
#include "chorus/ChorusWithEditor.h"
#include "winui/Session.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<chorus::ChorusWithEditor>(host); }

class ChorusEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(effSetBlockSize, 0, 256);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    effect = static_cast<chorus::ChorusWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    window = effect->Editor()->Panel();
    ASSERT_NE(window, nullptr);
    image = winui::RenderWindow(window->GetSafeHwnd());
  }
  void TearDown() override { host.Dispatch(effEditClose); }

  TestHost host;
  chorus::ChorusWithEditor* effect = nullptr;
  chorus::ChorusWindow* window = nullptr;
  juce::Image image;
};

TEST_F(ChorusEditorTest, EachKnobIsDrawnAtItsPlaceWithItsValuesFrame) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 467);
  EXPECT_EQ(rect->bottom - rect->top, 227);
  EXPECT_EQ(image.getWidth(), 467);
  EXPECT_EQ(image.getHeight(), 227);
  struct Case {
    int32_t param;
    RECT rect;
    float value;
  } cases[] = {{chorus::kDepth, chorus::kDepthRect, 0.1f},       {chorus::kRate, chorus::kRateRect, 0.3f},
               {chorus::kPreDelay, chorus::kPreDelayRect, 0.5f}, {chorus::kFeedback, chorus::kFeedbackRect, 0.7f},
               {chorus::kWetLevel, chorus::kWetRect, 0.9f}};
  for (const Case& c : cases) host.SetParameter(c.param, c.value);
  host.Dispatch(effEditIdle);
  image = winui::RenderWindow(window->GetSafeHwnd());
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/chorus_editor.png"));
  for (const Case& c : cases) {
    // The strip's frames carry 4 x their number in the red of their top-left pixel.
    const int frame = static_cast<int>(c.value * 60.0f + 0.5f);
    EXPECT_EQ(image.getPixelAt(c.rect.left, c.rect.top).getRed(), 4 * frame) << c.param;
  }
  EXPECT_EQ(window->depth.knobRect.right, chorus::kDepthRect.right);
}

TEST_F(ChorusEditorTest, HostChangesFromAnotherThreadReachTheControlsAtIdle) {
  std::thread automation([&] {
    host.SetParameter(chorus::kRate, 0.75f);
    host.SetParameter(chorus::kOutput, 0.25f);
    host.SetParameter(chorus::kPhaseSync, 1.0f);
  });
  automation.join();
  EXPECT_NE(window->rate.value, 0.75f);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->rate.value, 0.75f);
  EXPECT_FLOAT_EQ(window->output.value, 0.25f);
  EXPECT_EQ(window->phaseSync.state, 1);
}

// A block lifts the meters to 6 x log2 of its peaks; without blocks they fall
// a quarter of a decibel per idle down to -38.
TEST_F(ChorusEditorTest, MetersFollowTheBlocksAndFall) {
  std::vector<float> l(256, 0.0f), r(256, 0.0f);
  l[10] = 0.5f;
  r[20] = 0.25f;
  host.Process(l, r);
  host.Dispatch(effEditIdle);
  EXPECT_NEAR(window->MeterDb(0), -6.0f, 0.01f);
  EXPECT_NEAR(window->MeterDb(1), -12.0f, 0.01f);
  const float out = window->MeterDb(2);
  EXPECT_GT(out, -38.0f);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->MeterDb(2), out - 0.25f);
  for (int i = 0; i < 200; ++i) host.Dispatch(effEditIdle);
  for (int m = 0; m < 4; ++m) EXPECT_FLOAT_EQ(window->MeterDb(m), -38.0f) << m;
}

}  // namespace
