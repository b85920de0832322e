// The four-band compressor's editor opened by the scripted host headless:
// its panel renders, host automation moves the controls, drags in the band
// graph set band levels and crossovers within their limits, the levels are
// typed in dB, and the meters follow the audio.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>

#include "GestureEdits.h"
#include "MultiDynEditor.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "TypedEntry.h"
#include "winui/Cursor.h"
#include "winui/Session.h"
#include "winui/WinUserConst.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<MultiDynWithEditor>(host); }

class MultiDynEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<MultiDynWithEditor*>(host.effect()->object);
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
  void Drag(POINT from, POINT to) {
    const HWND w = window->GetSafeHwnd();
    winui::SimulateMouseInput(w, WM_LBUTTONDOWN, MK_LBUTTON, from);
    winui::SimulateMouseInput(w, WM_MOUSEMOVE, MK_LBUTTON, to);
    winui::SimulateMouseInput(w, WM_LBUTTONUP, 0, to);
  }

  TestHost host;
  MultiDynWithEditor* effect = nullptr;
  multidyn::PanelWindow* window = nullptr;
  juce::Image image;
};

TEST_F(MultiDynEditorTest, AxesPlaceTheGridPoints) {
  struct Case {
    double hz;
    int x;
  } cases[] = {{20, 101}, {200, 220}, {1000, 305}, {4000, 410}, {20000, 616}};
  for (const Case& c : cases) EXPECT_EQ(multidyn::FrequencyX(c.hz), c.x) << c.hz;
  EXPECT_EQ(multidyn::LevelY(0.0), 139);
  EXPECT_EQ(multidyn::LevelY(15.0), 76);
  EXPECT_EQ(multidyn::LevelY(-15.0), 201);  // 201.99999 truncated, a pixel above the -15 dB grid line
}

TEST_F(MultiDynEditorTest, PanelRendersAndHostAutomationMovesTheControls) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right, 702);
  EXPECT_EQ(rect->bottom, 415);
  host.SetParameter(MultiDyn::BandIndex(2, MultiDyn::kThreshold), 0.5f);
  host.SetParameter(MultiDyn::BandIndex(3, MultiDyn::kBandOn), 0.0f);
  host.SetParameter(MultiDyn::BandIndex(1, MultiDyn::kBandOutput), 0.8f);
  host.SetParameter(MultiDyn::kOutput, 0.3f);
  Idle();
  EXPECT_EQ(window->knobs[2][0].value, 0.5f);
  EXPECT_EQ(window->bandSwitches[3].state, 0);
  EXPECT_EQ(window->output.value, 0.3f);
  image = winui::RenderWindow(window->GetSafeHwnd());
  // band 2 is raised to +3 dB: its colour reaches above the 0 dB line
  const juce::Colour c = image.getPixelAt(250, multidyn::LevelY(3.0) + 2);
  EXPECT_EQ(c.getRed(), 90);
  EXPECT_EQ(c.getBlue(), 136);
  EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/multi_dyn_editor.png"));
}

TEST_F(MultiDynEditorTest, GraphDragsSetLevelsAndCrossoversWithinLimits) {
  // band 1's level line at 0 dB, dragged above the graph: +15 dB
  Drag(POINT{150, 139}, POINT{150, 20});
  EXPECT_EQ(host.GetParameter(MultiDyn::BandIndex(0, MultiDyn::kBandOutput)), 1.0f);
  // the low crossover (200 Hz at x 220) dragged far right stops at the mid crossover
  Drag(POINT{218, 190}, POINT{600, 190});
  EXPECT_NEAR(effect->GetParameterReal(MultiDyn::kLowFreq), effect->GetParameterReal(MultiDyn::kMidFreq), 1e-3);
  EXPECT_FALSE(host.CallsOf(audioMasterAutomate).empty());
}

// A graph drag is one edit per parameter it takes, from the press to the
// release, however many moves it has; a corner takes a level and a crossover.
TEST_F(MultiDynEditorTest, EachGraphDragIsOneEditFromBeginToEnd) {
  const auto drag = [this](POINT from, POINT to) {
    const HWND w = window->GetSafeHwnd();
    winui::SimulateMouseInput(w, WM_LBUTTONDOWN, MK_LBUTTON, from);
    winui::SimulateMouseInput(w, WM_MOUSEMOVE, MK_LBUTTON, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    winui::SimulateMouseInput(w, WM_MOUSEMOVE, MK_LBUTTON, to);
    winui::SimulateMouseInput(w, WM_LBUTTONUP, 0, to);
  };
  const int low = multidyn::FrequencyX(effect->GetParameterReal(MultiDyn::kLowFreq));
  const struct {
    const char* name;
    std::initializer_list<int32_t> params;
    POINT from, to;
  } cases[] = {
      // band 1's level line at 0 dB meets the low crossover
      {"corner", {MultiDyn::BandIndex(0, MultiDyn::kBandOutput), MultiDyn::kLowFreq}, {low - 1, 139}, {low + 30, 120}},
      {"level", {MultiDyn::BandIndex(0, MultiDyn::kBandOutput)}, {150, 120}, {150, 100}},
      {"crossover", {MultiDyn::kLowFreq}, {low + 29, 190}, {low - 20, 190}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.ClearCalls();
    drag(c.from, c.to);
    gestureedits::ExpectOneEditEach(host, c.params);
  }
}

TEST_F(MultiDynEditorTest, HandlesMarkTheCrossoversAndTheBandLevels) {
  const int x = multidyn::FrequencyX(effect->GetParameterReal(MultiDyn::kLowFreq));
  image = winui::RenderWindow(window->GetSafeHwnd());
  const auto handle = [this](int px, int py) {
    const juce::Colour c = image.getPixelAt(px, py);
    return c.getRed() == 194 && c.getGreen() == 206 && c.getBlue() == 213;
  };
  // the low crossover at the bands' middle (0 dB tops: (139 + 203) / 2)
  const int y = 171;
  EXPECT_TRUE(handle(x - 5, y));      // left apex
  EXPECT_TRUE(handle(x - 2, y - 3));  // left base
  EXPECT_TRUE(handle(x - 2, y + 3));
  EXPECT_FALSE(handle(x - 5, y + 1));
  EXPECT_TRUE(handle(x + 1, y + 3));  // right base
  EXPECT_TRUE(handle(x + 4, y));      // right apex
  EXPECT_FALSE(handle(x, y));
  // band 1's level at the middle of its top
  const int cx = (101 + x) / 2;
  EXPECT_TRUE(handle(cx, 134));       // upward apex
  EXPECT_TRUE(handle(cx - 3, 137));   // its base
  EXPECT_TRUE(handle(cx + 3, 140));   // downward base
  EXPECT_TRUE(handle(cx, 143));       // its apex
  EXPECT_FALSE(handle(cx - 4, 137));
  // a band at +15 dB has no upward handle above the graph
  host.SetParameter(MultiDyn::BandIndex(0, MultiDyn::kBandOutput), 1.0f);
  Idle();
  image = winui::RenderWindow(window->GetSafeHwnd());
  EXPECT_TRUE(handle(cx, 80));
  EXPECT_FALSE(handle(cx, 73));
}

TEST_F(MultiDynEditorTest, TheCursorShowsWhatADragWouldTake) {
  const int x = multidyn::FrequencyX(effect->GetParameterReal(MultiDyn::kLowFreq));
  const int cx = (101 + x) / 2;
  struct Case {
    POINT at;
    LPCSTR shape;
  } cases[] = {
      {{cx, 139}, IDC_SIZENS},      {{cx, 144}, IDC_SIZENS},      {{cx, 145}, IDC_ARROW},
      {{x - 2, 180}, IDC_SIZEWE},   {{x + 2, 180}, IDC_SIZEWE},   {{x - 2, 134}, IDC_SIZENESW},
      {{x - 2, 133}, IDC_ARROW},    {{x - 2, 139}, IDC_SIZENESW}, {{x + 2, 139}, IDC_SIZENWSE},
      {{x - 2, 120}, IDC_ARROW},    {{cx, 100}, IDC_ARROW},       {{x - 7, 180}, IDC_ARROW},
  };
  for (const Case& c : cases) {
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_MOUSEMOVE, 0, c.at);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, c.shape)) << c.at.x << "," << c.at.y;
  }
  // a press above the crossover's reach takes nothing
  const double low = effect->GetParameterReal(MultiDyn::kLowFreq);
  Drag(POINT{x - 2, 120}, POINT{600, 120});
  EXPECT_EQ(effect->GetParameterReal(MultiDyn::kLowFreq), low);
}

TEST_F(MultiDynEditorTest, MetersFollowTheAudioAndFallToTheFloor) {
  host.SetParameter(MultiDyn::kOnOff, 0.0f);
  std::vector<float> l(512, 0.5f), r(512, 0.25f);
  host.Process(l, r);
  Idle();
  const auto& m = window->MeterLevels();
  EXPECT_NEAR(m[0], -6.0, 1e-4);  // 6 x log2 of the peak
  EXPECT_NEAR(m[1], -12.0, 1e-4);
  EXPECT_NEAR(m[2], -6.0, 1e-4);
  std::vector<float> quiet(512, 0.0f), quietR(512, 0.0f);
  host.Process(quiet, quietR);
  Idle(119);
  EXPECT_GT(m[0], -36.0);
  Idle(1);
  EXPECT_EQ(m[0], -36.0);
}

// The value texts open the popup under their ids, sized for their digits.
TEST_F(MultiDynEditorTest, EachValueTextOpensThePopupUnderItsOwnId) {
  struct Case {
    POINT at;
    int popupId;
  } cases[] = {{{114, 307}, 150}, {{114, 378}, 151}, {{172, 307}, 152}, {{172, 378}, 153}, {{209, 246}, 154},
               {{138, 246}, 155}, {{256, 307}, 156}, {{564, 246}, 173}, {{34, 378}, 174},  {{668, 379}, 175}};
  const HWND w = window->GetSafeHwnd();
  int widthOf[176] = {};
  for (const Case& c : cases) {
    winui::SimulateMouseInput(w, WM_LBUTTONDOWN, MK_LBUTTON, c.at);
    winui::SimulateMouseInput(w, WM_LBUTTONUP, 0, c.at);
    ASSERT_NE(window->ValuePopup().GetStyle() & WS_VISIBLE, 0u) << c.popupId;
    EXPECT_EQ(window->PopupId(), c.popupId);
    widthOf[c.popupId] = window->ValuePopup().Width();
    window->SendMessage(framework::kValueCancelled, 0, 0);
    EXPECT_EQ(window->PopupId(), -1);
  }
  EXPECT_GT(widthOf[150], widthOf[151]);  // a threshold's five digits, an attack time's three
  EXPECT_EQ(widthOf[151], widthOf[152]);
}

// The level texts open the kit's popup in dB, as they show it, and the typed
// level reaches the effect as its gain; a band's output stays in its own dB.
TEST_F(MultiDynEditorTest, LevelsAreTypedInDecibels) {
  const RECT output = {651, 372, 685, 386}, input = {17, 371, 51, 385}, band = {114, 239, 162, 253};
  const int32_t bandOutput = MultiDyn::BandIndex(0, MultiDyn::kBandOutput);
  typedentry::ExpectTypedAsShown(host, *window, effect->Identity().ranges,
                                 {{output, MultiDyn::kOutput, "-60", "-6.0", 0.5, "-60"},
                                  {output, MultiDyn::kOutput, "90", "6.0", 2.0, "60"},  // held at the row's end
                                  {input, MultiDyn::kInput, "-120", "-12.0", 0.25, "-120"},
                                  {band, bandOutput, "-60", "-6.0", -6.0, "-60"}});
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(MultiDynEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 34); }

}  // namespace
