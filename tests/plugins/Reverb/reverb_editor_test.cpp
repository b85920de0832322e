// The reverb's editor opened headless by the scripted host: its controls
// show the parameters, a knob drag edits its parameter (reaching the core
// under the effect lock) as one edit the host sees, the host's changes
// reach the controls on idle, and the window is saved as a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ReverbEditor.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "winui/Session.h"
#include "winui/WinUserConst.h"

namespace {

using namespace reverb;

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AReverbWithEditor>(host); }

class ReverbEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<AReverbWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->Panel();
    ASSERT_NE(window, nullptr);
    image = winui::RenderWindow(window->GetSafeHwnd());
    host.ClearCalls();
  }
  void TearDown() override { host.Dispatch(effEditClose); }

  void Mouse(UINT message, POINT pt) {
    winui::SimulateMouseInput(window->GetSafeHwnd(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, pt);
  }
  // The strip's frames carry red = 4 x frame in their top-left pixel.
  int ShownFrame(int32_t knob) {
    image = winui::RenderWindow(window->GetSafeHwnd());
    const RECT r = ui::KnobRect(knob);
    return static_cast<int>(image.getPixelAt(r.left, r.top).getRed()) / 4;
  }

  TestHost host;
  AReverbWithEditor* effect = nullptr;
  ui::ReverbWindow* window = nullptr;
  juce::Image image;
};

TEST_F(ReverbEditorTest, ControlsShowTheDefaultsAndThePictureIsSaved) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 430);
  EXPECT_EQ(rect->bottom - rect->top, 180);
  // room 30 m of 5..50: 0.5556, frame 33; balance 50 %: frame 30
  EXPECT_EQ(ShownFrame(0), 33);
  EXPECT_EQ(ShownFrame(5), 30);
  EXPECT_EQ(window->power.state, 1);
  EXPECT_NEAR(window->output.value, 0.49975f, 1e-5);
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/reverb_editor.png"));
}

TEST_F(ReverbEditorTest, AKnobDragEditsItsParameterAndTheCore) {
  const RECT k = ui::KnobRect(1);  // reverb time
  const int cx = (k.left + k.right) / 2, cy = (k.top + k.bottom) / 2;
  Mouse(WM_LBUTTONDOWN, POINT{k.left + 2, cy});  // left of the centre: 90 degrees
  Mouse(WM_MOUSEMOVE, POINT{cx, k.top + 2});     // above: 180 degrees, the middle
  Mouse(WM_LBUTTONUP, POINT{cx, k.top + 2});
  EXPECT_NEAR(host.GetParameter(kReverbTime), 0.5f, 1e-6);
  EXPECT_FALSE(host.CallsOf(audioMasterAutomate).empty());
  EXPECT_EQ(host.CallsOf(audioMasterBeginEdit).size(), 1u);
  EXPECT_EQ(host.CallsOf(audioMasterEndEdit).size(), 1u);
  // 0.05 + 0.5 x 29.95 s reaches the core: its decay gain follows
  const double a = std::pow(10.0, -0.008801911764705883 * 30.0 / (0.05 + 0.5 * 29.95));
  EXPECT_NEAR(effect->Core().DecayGain(), a, 1e-4);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, kReverbTime), "15.02");  // 15.025 in binary lies just below
}

TEST_F(ReverbEditorTest, HostChangesReachTheControlsOnIdle) {
  host.SetParameter(kRoomSize, 1.0f);
  host.SetParameter(kOnOff, 0.0f);
  host.Dispatch(effEditIdle);
  EXPECT_EQ(ShownFrame(0), 60);
  EXPECT_EQ(window->power.state, 0);
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(ReverbEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 19); }

}  // namespace
