// The modulation delay's editor opened headless by the scripted host: the
// panel's size and the knobs at their places with their values' frames, the
// time-mode selector by thirds, the note menu in the tempo modes only, and
// the meters' 3.3 rows a decibel, and the tempo modes acting only while the
// window is open.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TestHost.h"
#include "moddelay/ModDelayWithEditor.h"
#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/Session.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<moddelay::ModDelayWithEditor>(host); }

class ModDelayEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(effSetBlockSize, 0, 256);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    effect = static_cast<moddelay::ModDelayWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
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
  bool Automated(int32_t param, float value) const {
    for (const HostCallRecord& c : host.CallsOf(audioMasterAutomate))
      if (c.index == param && c.opt == value) return true;
    return false;
  }

  TestHost host;
  moddelay::ModDelayWithEditor* effect = nullptr;
  moddelay::ModDelayWindow* window = nullptr;
  juce::Image image;
  winui::PopupMenuResponder previous;
  bool responderSet = false;
  std::vector<std::string> items;
};

TEST_F(ModDelayEditorTest, KnobsSitAtTheirPlacesWithTheirValuesFrames) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 749);
  EXPECT_EQ(rect->bottom - rect->top, 328);
  struct Case {
    int32_t param;
    RECT rect;
    float value;
  } cases[] = {{moddelay::kDelayTime, moddelay::kTimeKnobRect, 0.25f}, {moddelay::kFeedback, moddelay::kFeedbackRect, 0.1f},
               {moddelay::kBalance, moddelay::kBalanceRect, 0.9f},    {moddelay::kDepth, moddelay::kDepthRect, 0.3f},
               {moddelay::kRate, moddelay::kRateRect, 0.7f},          {moddelay::kOutputLevel, moddelay::kOutputRect, 0.5f}};
  for (const Case& c : cases) host.SetParameter(c.param, c.value);
  host.Dispatch(effEditIdle);
  image = winui::RenderWindow(window->GetSafeHwnd());
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/mod_delay_editor.png"));
  for (const Case& c : cases) {
    // The strips' frames carry 4 x their number in the red of their top-left pixel.
    EXPECT_EQ(image.getPixelAt(c.rect.left, c.rect.top).getRed(), 4 * static_cast<int>(c.value * 60.0f + 0.5f))
        << c.param;
  }
  // The frequency knob shows the logarithmic position of 632 Hz, the middle of 20..20000 Hz.
  host.SetParameter(moddelay::kHpfFreq, (632.456f - 20.0f) / 19980.0f);
  host.Dispatch(effEditIdle);
  image = winui::RenderWindow(window->GetSafeHwnd());
  EXPECT_EQ(image.getPixelAt(moddelay::kHpfFreqRect.left, moddelay::kHpfFreqRect.top).getRed(), 4 * 30);
}

// The left third picks MS, the middle BPM, the right HOST, whatever the mode
// was; the note menu opens only in BPM and HOST, the current note checked.
TEST_F(ModDelayEditorTest, TheSelectorPicksByThirdsAndTheNoteMenuWaitsForATempoMode) {
  const RECT r = moddelay::kTimeModeRect;
  ClickForMenu(Centre(moddelay::kNoteTextRect), 1203);
  EXPECT_TRUE(items.empty());
  EXPECT_FLOAT_EQ(Param(moddelay::kNote), 6.0f / 9.0f);
  const struct {
    int x;
    float mode;
  } picks[] = {{r.right - 2, 1.0f}, {r.left + 1, 0.0f}, {r.left + 70, 0.5f}, {r.left + 139, 0.5f}, {r.left + 140, 1.0f}};
  for (const auto& p : picks) {
    Click(POINT{p.x, 199});
    EXPECT_FLOAT_EQ(Param(moddelay::kTimeMode), p.mode) << p.x;
  }
  EXPECT_TRUE(Automated(moddelay::kTimeMode, 0.5f));
  Click(POINT{r.left + 80, 199});  // BPM: 120 BPM, a quarter
  EXPECT_FLOAT_EQ(effect->Engine().DelayMs(), 500.0f);
  ClickForMenu(Centre(moddelay::kNoteTextRect), 1203);  // "1/8 T"
  const std::vector<std::string> expected = {"1/64=1200", "1/32=1201", "1/16=1202", "1/8 T=1203", "1/8=1204",
                                             "1/4 T=1205", "*1/4=1206", "1/2 T=1207", "1/2=1208", "1 Bar=1209"};
  EXPECT_EQ(items, expected);
  EXPECT_FLOAT_EQ(Param(moddelay::kNote), 3.0f / 9.0f);
  EXPECT_TRUE(Automated(moddelay::kNote, 3.0f / 9.0f));
  EXPECT_FLOAT_EQ(effect->Engine().DelayMs(), 167.0f);  // 160 ticks at 120 BPM
  ClickForMenu(Centre(moddelay::kNoteTextRect), 0);     // closed without a pick
  EXPECT_FLOAT_EQ(Param(moddelay::kNote), 3.0f / 9.0f);
}

// A double click ends a knob at its parameter's default, the time knob too
// while HOST holds it still; a switch takes it as a second press.
TEST_F(ModDelayEditorTest, ADoubleClickPutsAKnobBackToItsDefault) {
  const auto doubleClick = [this](POINT pt) {
    const HWND w = window->GetSafeHwnd();
    winui::SimulateMouseInput(w, WM_LBUTTONDOWN, MK_LBUTTON, pt);
    winui::SimulateMouseInput(w, WM_LBUTTONUP, 0, pt);
    winui::SimulateMouseInput(w, WM_LBUTTONDBLCLK, MK_LBUTTON, pt);
    winui::SimulateMouseInput(w, WM_LBUTTONUP, 0, pt);
  };
  const POINT feedback{moddelay::kFeedbackRect.left + 5, (moddelay::kFeedbackRect.top + moddelay::kFeedbackRect.bottom) / 2};
  doubleClick(feedback);
  EXPECT_FLOAT_EQ(Param(moddelay::kFeedback), 0.0f);
  EXPECT_FLOAT_EQ(window->feedback.value, 0.0f);
  host.SetParameter(moddelay::kDelayTime, 0.5f);
  host.SetParameter(moddelay::kTimeMode, 1.0f);  // HOST
  host.Dispatch(effEditIdle);
  ASSERT_EQ(window->time.enabled, 0);
  host.ClearCalls();
  doubleClick(Centre(moddelay::kTimeKnobRect));
  EXPECT_FLOAT_EQ(Param(moddelay::kDelayTime), 0.0f);
  EXPECT_TRUE(Automated(moddelay::kDelayTime, 0.0f));
  const float hpf = Param(moddelay::kHpfOn);
  host.ClearCalls();
  doubleClick(Centre(moddelay::kHpfOnRect));
  EXPECT_EQ(Param(moddelay::kHpfOn), hpf);
  EXPECT_EQ(host.CallsOf(audioMasterAutomate).size(), 2u);
}

// A block lifts the meters to 6 x log2 of its peaks, lit from row
// trunc(19 - 3.3 dB); without blocks they fall a quarter dB per idle.
TEST_F(ModDelayEditorTest, MetersLightTheirRowsAndFall) {
  std::vector<float> l(256, 0.0f), r(256, 0.0f);
  l[10] = 0.5f;
  r[20] = 0.25f;
  host.Process(l, r);
  host.Dispatch(effEditIdle);
  EXPECT_NEAR(window->MeterDb(0), -6.0f, 0.01f);
  EXPECT_NEAR(window->MeterDb(1), -12.0f, 0.01f);
  image = winui::RenderWindow(window->GetSafeHwnd());
  // -6 dB: lit from row 38; rows 36 and 40 are no gaps
  const int x = moddelay::kMeterX[0] + 3;
  EXPECT_LT(image.getPixelAt(x, moddelay::kMeterTop + 36).getGreen(), 0x40);
  EXPECT_GT(image.getPixelAt(x, moddelay::kMeterTop + 40).getGreen(), 0xC0);
  const float in = window->MeterDb(0);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->MeterDb(0), in - 0.25f);
  for (int i = 0; i < 200; ++i) host.Dispatch(effEditIdle);
  for (int m = 0; m < 4; ++m) EXPECT_FLOAT_EQ(window->MeterDb(m), -38.0f) << m;
}

// The effect derives the delay from the tempo only while its window is open.
TEST(ModDelayEditorTime, TheTimeModeActsOnTheDelayOnlyWhileTheWindowIsOpen) {
  TestHost host;
  ASSERT_TRUE(host.Create(&Entry));
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  host.Resume();
  auto* effect = static_cast<moddelay::ModDelayWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
  host.SetParameter(moddelay::kDelayTime, 100.0f / 8000.0f);
  host.SetParameter(moddelay::kTimeMode, 0.5f);  // BPM, window closed: the delay stays
  EXPECT_FLOAT_EQ(effect->Engine().DelayMs(), 100.0f);
  host.SetParameter(moddelay::kTimeMode, 0.0f);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
  host.SetParameter(moddelay::kTimeMode, 0.5f);  // a quarter at 120 BPM
  EXPECT_FLOAT_EQ(effect->Engine().DelayMs(), 500.0f);
  const std::vector<uint8_t> record = host.GetChunk(true);
  float stored = 0.0f;
  std::memcpy(&stored, record.data() + moddelay::kDelayTime * 4, 4);
  EXPECT_FLOAT_EQ(stored, 500.0f / 8000.0f);
  host.Dispatch(effEditClose);
}

}  // namespace
