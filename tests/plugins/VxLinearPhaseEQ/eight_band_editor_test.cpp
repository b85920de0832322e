// The eight-band equaliser's editor opened headless by the scripted host:
// its layout, the response graph and the analyser in the rendered image,
// point dragging, the band-on rules, releases, the program menu and a rate
// change while open.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "CEightVivaDAEditor.h"
#include "GestureEdits.h"
#include "TempDir.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "framework/PresetFolder.h"
#include "winui/Session.h"
#include "winui/WinUserConst.h"

namespace {

using namespace eightband;

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AEightVivaDAWithEditor>(host); }

class EightBandEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<AEightVivaDAWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host.Dispatch(effSetBlockSize, 0, 512);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->EqWindow();
    ASSERT_NE(window, nullptr);
    Render();
    ASSERT_TRUE(window->painted());
    host.ClearCalls();
  }
  void TearDown() override {
    host.Dispatch(effEditClose);
    unsetenv("XDG_CONFIG_HOME");
  }

  void Render() {
    host.Dispatch(effEditIdle);
    image = winui::RenderWindow(window->GetSafeHwnd());
  }
  void Mouse(UINT message, POINT pt) {
    winui::SimulateMouseInput(window->GetSafeHwnd(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, pt);
  }
  // Whether a pixel of that colour lies within `reach` of (x, y).
  bool ColourNear(int x, int y, uint32_t rgb, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const juce::Colour c = image.getPixelAt(x + dx, y + dy);
        if (((uint32_t{c.getRed()} << 16) | (uint32_t{c.getGreen()} << 8) | c.getBlue()) == rgb) return true;
      }
    return false;
  }

  TempDir temp;
  TestHost host;
  AEightVivaDAWithEditor* effect = nullptr;
  EightBandWindow* window = nullptr;
  juce::Image image;
};

TEST_F(EightBandEditorTest, OpensAtTheBackgroundsSizeWithTheGraph) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 698);
  EXPECT_EQ(rect->bottom - rect->top, 557);
  EXPECT_EQ(window->power.state, 1);
  EXPECT_FLOAT_EQ(window->freqKnobs[3].value, 980.0f / 19980.0f);
  // All bands off: the outline is the 0 dB row.
  EXPECT_TRUE(ColourNear(300, kZeroRow, 0xFF00FF, 0));
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/eight_band_editor.png"));
}

TEST_F(EightBandEditorTest, TheGraphShowsABandAndTheAnalyserAToneAtTheirFrequencyAndLevel) {
  host.SetParameter(6, 1.0f);                                  // band 4 on
  host.SetParameter(28, static_cast<float>((120 + 300) / 600.0));  // +12 dB at 1000 Hz
  const int x = window->Graph().XOf(1000.0f);
  EXPECT_EQ(x, 410);
  // A tone of amplitude 1/4 at 1 kHz after the band's +12 dB: 0 dB less 6.
  std::vector<float> l(512), r(512);
  for (int block = 0; block < 100; ++block) {
    for (int i = 0; i < 512; ++i)
      l[size_t(i)] = r[size_t(i)] = static_cast<float>(0.25 * std::sin(2 * M_PI * 1000.0 * (block * 512 + i) / 44100));
    host.Process(l, r);
  }
  Render();
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/eight_band_editor_tone.png"));
  // The curve's top lies under the band's point; beside it the outline shows.
  int rows[kGraphColumns];
  window->Graph().Response(*effect, rows);
  EXPECT_NEAR(rows[x - 36], kZeroRow - static_cast<int>(2.9 * 12.00005), 1);
  EXPECT_TRUE(ColourNear(x + 12, rows[x + 12 - 36], 0xFF00FF, 1));
  EXPECT_LT(rows[x + 12 - 36], kZeroRow - 20);
  // A sine of amplitude A shows as 20 log10(A / 4) dB at 1.4333 pixels per dB below row 63.
  const double db = 20 * std::log10(1.0 / 4.0);
  const int y = 63 - static_cast<int>(1.4333333333333333 * db);
  EXPECT_TRUE(ColourNear(x, y, 0x484848, 2)) << y;
  EXPECT_FALSE(ColourNear(window->Graph().XOf(300.0f), y, 0x484848, 2));
}

TEST_F(EightBandEditorTest, TheAxisAndPointsFollowTheGrid) {
  std::vector<int> xs;
  for (const GraphLabel& l : window->Graph().Labels()) xs.push_back(l.x);
  EXPECT_EQ(xs, (std::vector<int>{36, 92, 148, 223, 279, 335, 410, 466, 523, 597, 654}));
  host.SetParameter(17, 0.0f);  // band 1 at 20 Hz
  EXPECT_EQ(window->Graph().PointRect(*effect, 0).left + 7, 92);
  EXPECT_NEAR(window->Graph().DragGain(148), 0.52, 0.01);
  EXPECT_NEAR(window->Graph().DragGain(48), 35.0, 1e-4);
}

TEST_F(EightBandEditorTest, DraggingAPointSetsItsBandAndSwitchesItOn) {
  Render();
  const RECT r = window->Graph().PointRect(*effect, 3);
  const POINT from{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  const POINT to{window->Graph().XOf(2000.0f), kZeroRow - 29};
  Mouse(WM_LBUTTONDOWN, from);
  EXPECT_EQ(window->dragPoint, 3);
  Mouse(WM_MOUSEMOVE, to);
  Mouse(WM_LBUTTONUP, to);
  EXPECT_EQ(window->dragPoint, -1);
  EXPECT_EQ(host.GetParameter(6), 1.0f);
  EXPECT_NEAR(std::atof(host.DispatchText(effGetParamDisplay, 20).c_str()), 2000.0, 30.0);
  EXPECT_NEAR(std::atof(host.DispatchText(effGetParamDisplay, 28).c_str()), window->Graph().DragGain(to.y), 0.06);
}

TEST_F(EightBandEditorTest, SelectorsStepOnTheReleaseOfTheirOwnPressAndWrapAround) {
  const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  const POINT slope = centre(SelectorRect(0)), type = centre(SelectorRect(3));
  // The press alone changes nothing.
  const std::string before = host.DispatchText(effGetParamDisplay, 25);
  Mouse(WM_LBUTTONDOWN, slope);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 25), before);
  Mouse(WM_LBUTTONUP, slope);
  // Choosing a slope switches its band on, and the program shows as changed.
  EXPECT_EQ(host.GetParameter(3), 1.0f);
  Render();
  EXPECT_TRUE(ColourNear((kCompareRect.left + kCompareRect.right) / 2, kCompareRect.top + 8, 0xF04020, 3));
  // Four slopes step round: 12 (factory) -> 18 -> 24 -> 6 -> 12.
  std::vector<std::string> slopes{host.DispatchText(effGetParamDisplay, 25)};
  for (int i = 0; i < 3; ++i) {
    Mouse(WM_LBUTTONDOWN, slope);
    Mouse(WM_LBUTTONUP, slope);
    slopes.push_back(host.DispatchText(effGetParamDisplay, 25));
  }
  EXPECT_EQ(slopes, (std::vector<std::string>{"18", "24", "6", "12"}));
  // A type selector steps through its three types and leaves its band off.
  host.SetParameter(6, 0.0f);
  host.SetParameter(13, 0.0f);
  std::vector<float> types;
  for (int i = 0; i < 3; ++i) {
    Mouse(WM_LBUTTONDOWN, type);
    Mouse(WM_LBUTTONUP, type);
    types.push_back(host.GetParameter(13));
  }
  EXPECT_EQ(types, (std::vector<float>{0.5f, 1.0f, 0.0f}));
  EXPECT_EQ(host.GetParameter(6), 0.0f);
  // A release over a selector after a press elsewhere does nothing.
  Mouse(WM_LBUTTONDOWN, POINT{400, 30});
  Mouse(WM_LBUTTONUP, type);
  EXPECT_EQ(host.GetParameter(13), 0.0f);
}

// Each gesture is one edit per parameter it changes, however many moves it
// takes, also where a knob's gesture switches its band on.
TEST_F(EightBandEditorTest, EachGestureIsOneEditFromBeginToEnd) {
  const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  const auto drag = [this](POINT from, POINT to) {
    Mouse(WM_LBUTTONDOWN, from);
    Mouse(WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    Mouse(WM_MOUSEMOVE, to);
    Mouse(WM_LBUTTONUP, to);
  };
  const auto click = [this](POINT pt) {
    Mouse(WM_LBUTTONDOWN, pt);
    Mouse(WM_LBUTTONUP, pt);
  };
  Render();
  const POINT point = centre(window->Graph().PointRect(*effect, 3));
  const POINT gain = centre(window->gainKnobs[4].knobRect);
  const POINT freq = centre(window->freqKnobs[5].knobRect);
  const struct {
    const char* name;
    std::initializer_list<int32_t> params;
    std::function<void()> gesture;
  } cases[] = {
      // all bands start off
      {"point drag", {20, 28, 6}, [&] { drag(point, {window->Graph().XOf(2000.0f), kZeroRow - 29}); }},
      {"slope selector", {25, 3}, [&] { click(centre(SelectorRect(0))); }},
      {"type selector", {13}, [&] { click(centre(SelectorRect(3))); }},
      {"gain knob", {29, 7}, [&] { drag({gain.x - 10, gain.y}, {gain.x + 10, gain.y - 5}); }},
      {"frequency knob", {22}, [&] { drag({freq.x - 10, freq.y}, {freq.x + 10, freq.y - 5}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.ClearCalls();
    c.gesture();
    gestureedits::ExpectOneEditEach(host, c.params);
  }
}

TEST_F(EightBandEditorTest, OnlyAPressOnTheIndicatorRevertsOnRelease) {
  host.SetParameter(20, 0.5f);
  ASSERT_TRUE(effect->IsProgramModified());
  const POINT on{(kCompareRect.left + kCompareRect.right) / 2, (kCompareRect.top + kCompareRect.bottom) / 2};
  Mouse(WM_LBUTTONDOWN, POINT{400, 30});
  Mouse(WM_LBUTTONUP, on);
  EXPECT_TRUE(effect->IsProgramModified());
  Mouse(WM_LBUTTONDOWN, on);
  Mouse(WM_LBUTTONUP, on);
  EXPECT_FALSE(effect->IsProgramModified());
}

TEST_F(EightBandEditorTest, TheProgramMenuAppliesAProgramAndWritesTheBank) {
  host.Dispatch(effSetProgram, 0, 5);
  window->SendMessage(WM_COMMAND, 1010 + 2, 0);
  EXPECT_EQ(host.Dispatch(effGetProgram), 5);
  EXPECT_TRUE(std::filesystem::exists(temp.path() + "/appdata/Brannox/EFX/EightVivaDADef.fxb"));
}

TEST_F(EightBandEditorTest, ARateChangeWhileOpenIsTakenOnTheWindowsThread) {
  for (float rate : {48000.0f, 96000.0f, 192000.0f, 44100.0f, 96000.0f}) {
    std::thread other([&] { host.Dispatch(effSetSampleRate, 0, 0, nullptr, rate); });
    other.join();
    std::vector<float> l(512, 0.1f), r(512, 0.1f);
    for (int i = 0; i < 40; ++i) host.Process(l, r);
    Render();
    EXPECT_EQ(window->Graph().SpectrumLength(), effect->FftSize()) << rate;
  }
  EXPECT_STREQ(window->Graph().Labels().back().text, "40k");
}

}  // namespace

namespace {

TEST_F(EightBandEditorTest, AFailedBankWriteSaysSoInTheInterfacesLanguage) {
  std::vector<std::string> boxes;
  auto previous = winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& r) {
    boxes.push_back(r.text);
    return IDOK;
  });
  setenv("XDG_CONFIG_HOME", "/proc/no-such-folder", 1);
  framework::GetPresetFolder();
  EXPECT_EQ(effect->StorePreset(1, "Lost"), 0);
  ::SetThreadUILanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  EXPECT_EQ(effect->StorePreset(1, "Lost"), 0);
  ::SetThreadUILanguage(0);
  setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
  framework::GetPresetFolder();
  winui::SetMessageBoxResponder(previous);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Failed to save file.", "ファイルの保存に失敗しました。"}));
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(EightBandEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 22); }

}  // namespace
