// The filter's editor opened headless by the scripted host: one rule for the
// type's text, its radio buttons and the filter, host values reaching the
// controls on idle, and clicks reaching the effect as edits the host sees.
#include <gtest/gtest.h>

#include <string>

#include "CFilterEditor.h"
#include "EditorFollowing.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "framework/gui/NormalFloatEdit.h"
#include "winui/Session.h"
#include "winui/WinUserConst.h"

namespace {

using namespace filter;

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AFilterWithEditor>(host); }

class FilterEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<AFilterWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    host.Dispatch(effOpen);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->FilterPanel();
    ASSERT_NE(window, nullptr);
    image = winui::RenderWindow(window->GetSafeHwnd());
    ASSERT_TRUE(window->painted());
    host.ClearCalls();
  }
  void TearDown() override { host.Dispatch(effEditClose); }

  void Click(POINT pt) {
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, pt);
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONUP, 0, pt);
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  size_t AutomatedCount(int32_t index) {
    size_t n = 0;
    for (const HostCallRecord& c : host.CallsOf(audioMasterAutomate)) n += c.index == index ? 1 : 0;
    return n;
  }

  TestHost host;
  AFilterWithEditor* effect = nullptr;
  FilterWindow* window = nullptr;
  juce::Image image;
};

TEST_F(FilterEditorTest, OpensShowingProgramZero) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 467);
  EXPECT_EQ(rect->bottom - rect->top, 227);
  EXPECT_EQ(window->power.state, 1);
  EXPECT_EQ(window->lowPass.state, 1);
  EXPECT_EQ(window->highPass.state, 0);
  EXPECT_FLOAT_EQ(window->cutOffFader.value, 0.4994995f);
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/filter_editor.png"));
}

TEST_F(FilterEditorTest, TheTypeButtonsTextAndFilterAgreeForEveryHostValue) {
  for (float v : {0.0f, 0.3f, 0.5f, 0.7f, 1.0f}) {
    host.SetParameter(4, v);
    host.Dispatch(effEditIdle);
    const bool low = host.DispatchText(effGetParamDisplay, 4) == "LPF";
    EXPECT_EQ(window->lowPass.state, low ? 1 : 0) << v;
    EXPECT_EQ(window->highPass.state, low ? 0 : 1) << v;
    // the filter itself: DC passes a low-pass and is stopped by a high-pass
    std::vector<float> l(4096, 0.5f), r(4096, 0.5f);
    host.Process(l, r);
    EXPECT_NEAR(l.back(), low ? 0.5f : 0.0f, 1e-3) << v;
  }
  host.SetParameter(3, 1.0f);
  host.SetParameter(0, 0.5f);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->cutOffFader.value, 1.0f);
  EXPECT_EQ(window->power.state, 0);  // "OFF", and the filter is off
}

TEST_F(FilterEditorTest, ClicksOnTheRadioPairAndTypedValues) {
  Click(Centre(kLowPassRect));  // lit already: nothing
  EXPECT_EQ(AutomatedCount(4), 0u);
  Click(Centre(kHighPassRect));
  EXPECT_EQ(host.GetParameter(4), 0.0f);
  EXPECT_EQ(AutomatedCount(4), 1u);
  EXPECT_EQ(window->lowPass.state, 0);
  struct Case {
    RECT field;
    int param, popupId;
    const char* typed;
    const char* shown;
  } cases[] = {{kCutOffTextRect, 3, 120, "50", "20.0"},       {kCutOffTextRect, 3, 120, "250000", "20000.0"},
               {kCutOffTextRect, 3, 120, "12345", "1234.5"}, {kInputTextRect, 2, 124, "-120", "-12.0"},
               {kOutputTextRect, 1, 125, "45", "4.5"}};
  for (const Case& c : cases) {
    Click(Centre(c.field));
    framework::CQVTFloatEditWnd& popup = window->ValuePopup();
    ASSERT_NE(popup.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(window->PopupId(), c.popupId);
    popup.Edit().SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
    window->SendMessage(framework::kValueEntered, 0, 0);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.param), c.shown) << c.typed;
    EXPECT_EQ(window->PopupId(), -1);
  }
}

TEST_F(FilterEditorTest, MetersFollowTheFiltersPeaks) {
  host.SetParameter(3, 1.0f);
  std::vector<float> l(256, 0.5f), r(256, 0.125f);
  host.Process(l, r);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->meterDb[0], -6.0f);
  EXPECT_FLOAT_EQ(window->meterDb[1], -18.0f);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->meterDb[1], -18.25f);
}

TEST_F(FilterEditorTest, ThePowerSwitchAndLevelTextsFollowTypingAtOnceAndTheHostAtIdle) {
  bandeq::ExpectPowerAndLevelsFollowTheEffect(host, *window, window->power, kInputTextRect, kOutputTextRect, kSaveRect);
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(FilterEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 10); }

}  // namespace
