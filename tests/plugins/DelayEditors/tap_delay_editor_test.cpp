// The tap delay's editor opened headless by the scripted host: the panel's
// size and the knobs at their places in the tap rows, the sliders' ends,
// the filter type stepped by a click, the sync note menu only while Sync is
// on, and tempo sync on the audio thread reaching the time sliders at idle.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestHost.h"
#include "tapdelay/TapDelayWithEditor.h"
#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/Session.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<tapdelay::TapDelayWithEditor>(host); }

class TapDelayEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(effSetBlockSize, 0, 256);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    effect = static_cast<tapdelay::TapDelayWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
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
  // Clicks at pt with a menu answered by choice (0: none); records the items.
  void ClickForMenu(POINT pt, UINT choice) {
    items.clear();
    winui::PopupMenuResponder old = winui::SetPopupMenuResponder([this, choice](const winui::PopupMenuRequest& req) {
      CMenu* menu = CMenu::FromHandle(req.menu);
      for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        std::string text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        const bool checked = (menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
        items.push_back((checked ? "*" : "") + text + "=" + std::to_string(menu->GetMenuItemID(i)));
      }
      return choice;
    });
    if (!responderSet) previous = std::move(old);
    responderSet = true;
    Click(pt);
  }

  TestHost host;
  tapdelay::TapDelayWithEditor* effect = nullptr;
  tapdelay::TapDelayWindow* window = nullptr;
  juce::Image image;
  winui::PopupMenuResponder previous;
  bool responderSet = false;
  std::vector<std::string> items;
};

TEST_F(TapDelayEditorTest, KnobsSitInTheirTapRowsWithTheirValuesFrames) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 804);
  EXPECT_EQ(rect->bottom - rect->top, 375);
  struct Case {
    int32_t param;
    int left;  // the knob column's left edge
    int tap;
    float value;
  } cases[] = {{tapdelay::kDelayGain + 0, 291, 0, 0.1f},    {tapdelay::kDelayPan + 5, 379, 5, 0.3f},
               {tapdelay::kFilterCutoff + 2, 523, 2, 0.5f}, {tapdelay::kFilterQ + 3, 610, 3, 0.7f},
               {tapdelay::kFilterGain + 4, 697, 4, 0.9f}};
  for (const Case& c : cases) host.SetParameter(c.param, c.value);
  host.Dispatch(effEditIdle);
  image = winui::RenderWindow(window->GetSafeHwnd());
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/tap_delay_editor.png"));
  for (const Case& c : cases) {
    // The strip's frames carry 4 x their number in the red of their top-left pixel.
    const RECT r = tapdelay::RowKnob(c.left, c.tap);
    EXPECT_EQ(image.getPixelAt(r.left, r.top).getRed(), 4 * static_cast<int>(c.value * 60.0f + 0.5f)) << c.param;
  }
  // tap row 5's time slider
  const RECT last = tapdelay::TimeRect(5);
  EXPECT_EQ(last.top, 275);
  EXPECT_EQ(last.bottom, 291);
}

// Half a thumb in from either end: up to 6 pixels from the left edge is 0,
// from 92 on 1, and 49 the middle.
TEST_F(TapDelayEditorTest, AHorizontalSliderSpansSixToNinetyTwoPixels) {
  const RECT r = tapdelay::TimeRect(5);
  const struct {
    int dx;
    float value;
  } cases[] = {{2, 0.0f}, {6, 0.0f}, {49, 0.5f}, {92, 1.0f}, {97, 1.0f}, {27, 21.0f / 86.0f}};
  for (const auto& c : cases) {
    Click(POINT{r.left + c.dx, (r.top + r.bottom) / 2});
    EXPECT_FLOAT_EQ(Param(tapdelay::kDelayTime + 5), c.value) << c.dx;
    EXPECT_FLOAT_EQ(window->time[5].value, c.value) << c.dx;
  }
}

// A click on a tap's filter type steps it on, the last back to the first;
// the note menu opens only while Sync is on.
TEST_F(TapDelayEditorTest, FilterTypeStepsAndTheNoteMenuWaitsForSync) {
  const int32_t type = tapdelay::kFilterType + 4;
  for (const char* next : {"PK", "H-SH", "L-SH", "PK"}) {
    Click(Centre(tapdelay::FilterTypeRect(4)));
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, type), next);
  }
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, tapdelay::kFilterType + 3), "L-SH");  // its neighbour stays
  ClickForMenu(Centre(tapdelay::kSyncNoteRect), 1002);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, tapdelay::kSyncNote), "Quarter");
  Click(Centre(tapdelay::kTempoSyncRect));
  ASSERT_EQ(Param(tapdelay::kTempoSync), 1.0f);
  ClickForMenu(Centre(tapdelay::kSyncNoteRect), 1002);
  const std::vector<std::string> expected = {"*Quarter=1000", "8th=1001", "16th=1002", "32th=1003"};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, tapdelay::kSyncNote), "16th");
}

TEST_F(TapDelayEditorTest, TempoSyncOnTheAudioThreadReachesTheTimeSlidersOnIdle) {
  host.tempoAnswer = 1200000;
  host.SetParameter(tapdelay::kTempoSync, 1.0f);
  host.Dispatch(effEditIdle);
  std::thread audio([&] {
    std::vector<float> l(256, 0.0f), r(256, 0.0f);
    host.Process(l, r);
  });
  audio.join();
  EXPECT_FLOAT_EQ(window->time[1].value, 10.0f / 4000.0f);  // not yet: the window's own thread draws
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->time[1].value, 1000.0f / 4000.0f);  // tap 1 at two quarters of 120 BPM
  EXPECT_EQ(window->tempoSync.state, 1);
}

TEST_F(TapDelayEditorTest, MetersFollowTheBlocksAndFall) {
  std::vector<float> l(256, 0.0f), r(256, 0.0f);
  l[10] = 0.5f;
  r[20] = 0.25f;
  host.Process(l, r);
  host.Dispatch(effEditIdle);
  EXPECT_NEAR(window->MeterDb(0), -6.0f, 0.01f);
  EXPECT_NEAR(window->MeterDb(1), -12.0f, 0.01f);
  for (int i = 0; i < 200; ++i) host.Dispatch(effEditIdle);
  for (int m = 0; m < 4; ++m) EXPECT_FLOAT_EQ(window->MeterDb(m), -38.0f) << m;
}

}  // namespace
