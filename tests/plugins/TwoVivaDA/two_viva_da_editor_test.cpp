// The two-band equaliser's editor opened headless by the scripted host: the
// host's values reach the controls on idle by the same rules as the texts,
// and clicks reach the effect as edits the host sees.
#include <gtest/gtest.h>

#include <string>

#include "CEQ2BandEditor.h"
#include "EditorFollowing.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "framework/gui/NormalFloatEdit.h"
#include "winui/Session.h"
#include "winui/WinUserConst.h"

namespace {

using namespace twovivada;

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AEQ2BandWithEditor>(host); }

class EQ2BandEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<AEQ2BandWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    host.Dispatch(effOpen);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->EqWindow();
    ASSERT_NE(window, nullptr);
    Render();
    ASSERT_TRUE(window->painted());
    host.ClearCalls();
  }
  void TearDown() override { host.Dispatch(effEditClose); }

  void Render() { image = winui::RenderWindow(window->GetSafeHwnd()); }
  void Click(POINT pt) {
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, pt);
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONUP, 0, pt);
  }
  uint32_t Pixel(int x, int y) {
    const juce::Colour c = image.getPixelAt(x, y);
    return static_cast<uint32_t>(c.getRed()) << 16 | static_cast<uint32_t>(c.getGreen()) << 8 | c.getBlue();
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  std::vector<float> Automated(int32_t index) {
    std::vector<float> out;
    for (const HostCallRecord& c : host.CallsOf(audioMasterAutomate))
      if (c.index == index) out.push_back(c.opt);
    return out;
  }

  TestHost host;
  AEQ2BandWithEditor* effect = nullptr;
  EQ2BandWindow* window = nullptr;
  juce::Image image;
};

TEST_F(EQ2BandEditorTest, OpensAtTheBackgroundsSizeShowingProgramZero) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 467);
  EXPECT_EQ(rect->bottom - rect->top, 227);
  EXPECT_NE(host.effect()->flags & effFlagsHasEditor, 0);
  EXPECT_EQ(window->power.state, 1);
  EXPECT_EQ(window->types[0][0].state, 1);  // Type1 LOW
  EXPECT_EQ(window->types[1][2].state, 1);  // Type2 Hi
  EXPECT_FLOAT_EQ(window->knobs[0].value, 0.5f);
  // the knob strip's frame number sits in its top-left pixel
  EXPECT_EQ(static_cast<int>(Pixel(172, 54) >> 16) / 4, 30);
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/two_viva_da_editor.png"));
}

TEST_F(EQ2BandEditorTest, HostAutomationMovesTheControlsByTheTextsRules) {
  host.SetParameter(4, 1.0f);      // Gain1 +12 dB
  host.SetParameter(0, 0.5f);      // between off and on: "OFF", and the switch agrees
  host.SetParameter(7, 0.3f);      // Type2 PEAK
  host.Dispatch(effEditIdle);
  Render();
  EXPECT_FLOAT_EQ(window->knobs[0].value, 1.0f);
  EXPECT_EQ(static_cast<int>(Pixel(172, 54) >> 16) / 4, 60);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 0), "OFF");
  EXPECT_EQ(window->power.state, 0);
  EXPECT_EQ(window->types[1][1].state, 1);
  EXPECT_EQ(window->types[1][0].state + window->types[1][2].state, 0);
  host.SetParameter(0, 1.0f);
  host.Dispatch(effEditIdle);
  EXPECT_EQ(window->power.state, 1);
}

TEST_F(EQ2BandEditorTest, TypeButtonsAreARadioGroupAndThePowerSwitchToggles) {
  Click(Centre(TypeRect(0, 1)));  // Type1 PEAK
  EXPECT_FLOAT_EQ(host.GetParameter(3), 0.5f);
  EXPECT_EQ(Automated(3), std::vector<float>{0.5f});
  EXPECT_EQ(window->types[0][1].state, 1);
  EXPECT_EQ(window->types[0][0].state, 0);
  Click(Centre(TypeRect(0, 1)));  // lit already: nothing
  EXPECT_EQ(Automated(3).size(), 1u);
  Click(Centre(kPowerRect));
  EXPECT_EQ(host.GetParameter(0), 0.0f);
  EXPECT_EQ(window->power.state, 0);
  Click(Centre(kPowerRect));
  EXPECT_EQ(host.GetParameter(0), 1.0f);
}

TEST_F(EQ2BandEditorTest, TypedValuesTakeTheirOwnPopupAndLevelsAreDecibels) {
  struct Case {
    RECT field;
    int param, popupId;
    const char* typed;  // tenths of the unit
    const char* shown;
  } cases[] = {{{165, 175, 213, 191}, 8, 123, "-35", "-3.5"},
               {kInputTextRect, 2, 126, "-60", "-6.0"},
               {kOutputTextRect, 1, 127, "60", "6.0"},
               {kOutputTextRect, 1, 127, "-999", "-59.8"}};
  for (const Case& c : cases) {
    Click(Centre(c.field));
    framework::CQVTFloatEditWnd& popup = window->ValuePopup();
    ASSERT_NE(popup.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(window->PopupId(), c.popupId);
    popup.Edit().SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
    window->SendMessage(framework::kValueEntered, 0, 0);
    EXPECT_EQ(window->PopupId(), -1);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.param), c.shown) << c.typed;
    EXPECT_FALSE(Automated(c.param).empty());
  }
}

TEST_F(EQ2BandEditorTest, MetersShowTheLastBlockAndFallWithoutOne) {
  std::vector<float> l(256, 0.5f), r(256, 0.25f);  // -6 and -12 dB at 6 dB per doubling
  host.Process(l, r);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->meterDb[0], -6.0f);
  EXPECT_FLOAT_EQ(window->meterDb[1], -12.0f);
  host.Dispatch(effEditIdle);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->meterDb[0], -6.5f);
  Render();
  // -6.5 dB lights from row trunc(19 + 19.5) = 38 of the input-left meter
  EXPECT_NE(Pixel(kMeterX[0] + 3, kMeterTop + 39), Pixel(kMeterX[0] + 3, kMeterTop + 36));
}

TEST_F(EQ2BandEditorTest, ThePowerSwitchAndLevelTextsFollowTypingAtOnceAndTheHostAtIdle) {
  bandeq::ExpectPowerAndLevelsFollowTheEffect(host, *window, window->power, kInputTextRect, kOutputTextRect, kSaveRect);
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(EQ2BandEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 19); }

}  // namespace
