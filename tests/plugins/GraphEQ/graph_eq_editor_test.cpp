// The graphic equaliser's editor opened headless by the scripted host.
#include <gtest/gtest.h>

#include <string>

#include "CGraphEQEditor.h"
#include "EditorFollowing.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "framework/gui/NormalFloatEdit.h"
#include "winui/Session.h"
#include "winui/WinUserConst.h"

namespace {

using namespace grapheq;

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AGraphEQWithEditor>(host); }

class GraphEQEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<AGraphEQWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    host.Dispatch(effOpen);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->EqWindow();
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
  // popupId: the entry's id while it is typed.
  void Type(const RECT& field, const char* typed, int* popupId = nullptr) {
    Click(Centre(field));
    framework::CQVTFloatEditWnd& popup = window->ValuePopup();
    ASSERT_NE(popup.GetStyle() & WS_VISIBLE, 0u);
    if (popupId != nullptr) *popupId = window->PopupId();
    popup.Edit().SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed));
    window->SendMessage(framework::kValueEntered, 0, 0);
    EXPECT_EQ(window->PopupId(), -1);
  }

  TestHost host;
  AGraphEQWithEditor* effect = nullptr;
  GraphEQWindow* window = nullptr;
  juce::Image image;
};

TEST_F(GraphEQEditorTest, OpensAtTheBackgroundsSize) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 714);
  EXPECT_EQ(rect->bottom - rect->top, 328);
  EXPECT_EQ(window->power.state, 1);
  EXPECT_FLOAT_EQ(window->gainFaders[14].value, 0.5f);
  EXPECT_FLOAT_EQ(window->qFaders[0].value, 0.2105263f);
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/graph_eq_editor.png"));
}

TEST_F(GraphEQEditorTest, HostAutomationMovesFadersAndTheSwitch) {
  host.SetParameter(10, 1.0f);
  host.SetParameter(32, 0.0f);
  host.SetParameter(0, 0.7f);  // "OFF", and the bank is off
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->gainFaders[7].value, 1.0f);
  EXPECT_FLOAT_EQ(window->qFaders[14].value, 0.0f);
  EXPECT_EQ(window->power.state, 0);
}

TEST_F(GraphEQEditorTest, TypedValuesAreClampedToTheirRows) {
  struct Case {
    RECT field;
    int param, popupId;
    const char* typed;  // tenths
    const char* shown;
  } cases[] = {{GainTextRect(3), 6, 103, "35", "3.5"},  {GainTextRect(3), 6, 103, "-130", "-12.0"},
               {QTextRect(9), 27, 124, "5", "1.0"},     {kInputTextRect, 2, 250, "-700", "-59.8"},
               {kOutputTextRect, 1, 251, "-123", "-12.3"}};
  for (const Case& c : cases) {
    int popupId = -2;
    Type(c.field, c.typed, &popupId);
    EXPECT_EQ(popupId, c.popupId) << c.typed;
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.param), c.shown) << c.typed;
  }
}

TEST_F(GraphEQEditorTest, MetersFallHalfADecibelPerIdleToTheirFloor) {
  std::vector<float> l(256, 0.5f), r(256, 0.5f);
  host.Process(l, r);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->meterDb[0], -6.0f);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->meterDb[0], -6.5f);
  for (int i = 0; i < 200; ++i) host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->meterDb[0], -69.0f);
}

TEST_F(GraphEQEditorTest, ThePowerSwitchAndLevelTextsFollowTypingAtOnceAndTheHostAtIdle) {
  bandeq::ExpectPowerAndLevelsFollowTheEffect(host, *window, window->power, kInputTextRect, kOutputTextRect, kSaveRect);
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(GraphEQEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 24); }

}  // namespace
