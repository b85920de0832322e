// The mid/side equaliser's editor opened headless by the scripted host.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GestureEdits.h"
#include "MidSideGainEQEditor.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "framework/PresetFolder.h"
#include "winui/Session.h"
#include "winui/WinKeys.h"
#include "winui/WinUserConst.h"

namespace {

using namespace midside;

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AMidSideGainEQWithEditor>(host); }

class MidSideEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<AMidSideGainEQWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    host.Dispatch(effOpen);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->MsWindow();
    ASSERT_NE(window, nullptr);
    image = winui::RenderWindow(window->GetSafeHwnd());
    ASSERT_TRUE(window->painted());
    host.ClearCalls();
  }
  void TearDown() override {
    winui::ClearSimulatedKeyStates();
    host.Dispatch(effEditClose);
  }

  void Mouse(UINT message, POINT pt) { winui::SimulateMouseInput(window->GetSafeHwnd(), message, 0, pt); }
  void Click(POINT pt) {
    Mouse(WM_LBUTTONDOWN, pt);
    Mouse(WM_LBUTTONUP, pt);
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  TestHost host;
  AMidSideGainEQWithEditor* effect = nullptr;
  MidSideWindow* window = nullptr;
  juce::Image image;
};

TEST_F(MidSideEditorTest, OpensAtThePanelsSizeShowingTheEffect) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 839);
  EXPECT_EQ(rect->bottom - rect->top, 482);
  EXPECT_EQ(window->power.state, 1);
  EXPECT_FLOAT_EQ(window->knobs[1][2].value, 0.5f);
  // Opening again keeps the one window.
  EXPECT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
  EXPECT_EQ(effect->editor()->MsWindow(), window);
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/mid_side_editor.png"));
}

TEST_F(MidSideEditorTest, HostChangesReachTheControls) {
  host.SetParameter(6, 1.0f);
  host.SetParameter(11, 1.0f);
  host.SetParameter(0, 0.0f);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->knobs[0][1].value, 1.0f);
  EXPECT_NE(window->eqSwitch[1].state, 0);
  EXPECT_EQ(window->power.state, 0);
}

TEST_F(MidSideEditorTest, PowerSwitchWithCtrlChangesNothingAndWithShiftRestores) {
  winui::SetSimulatedKeyState(VK_CONTROL, true);
  Click(Centre(kPowerRect));
  EXPECT_EQ(host.GetParameter(0), 1.0f);
  winui::ClearSimulatedKeyStates();
  Click(Centre(kPowerRect));
  EXPECT_EQ(host.GetParameter(0), 0.0f);
  winui::SetSimulatedKeyState(VK_SHIFT, true);
  Click(Centre(kPowerRect));
  EXPECT_EQ(host.GetParameter(0), 1.0f);  // the factory program has power on
}

// The power switch and a picked frequency are each one edit: a begin before
// the report (none for the frequency, which is not automated) and an end.
TEST_F(MidSideEditorTest, EachGestureIsOneEditFromBeginToEnd) {
  Click(Centre(kPowerRect));
  {
    SCOPED_TRACE("power");
    gestureedits::ExpectOneEditEach(host, {AMidSideGainEQ::kOnOff});
  }
  framework::older::CStaticTextDC& text = window->freqTexts[1][0];
  Click(Centre(FreqTextRect(1, 0)));
  ASSERT_NE(text.PopupList(), nullptr);
  host.ClearCalls();
  CListBox& rows = text.PopupList()->List();
  rows.SetCurSel(3);
  text.PopupList()->SendMessage(WM_COMMAND, MAKEWPARAM(2000, LBN_SELCHANGE), reinterpret_cast<LPARAM>(rows.GetSafeHwnd()));
  std::vector<std::pair<int32_t, int32_t>> edit;
  for (const HostCallRecord& call : host.calls())
    if (call.opcode == audioMasterBeginEdit || call.opcode == audioMasterAutomate || call.opcode == audioMasterEndEdit)
      edit.emplace_back(call.opcode, call.index);
  const std::vector<std::pair<int32_t, int32_t>> expected = {{audioMasterBeginEdit, 13}, {audioMasterEndEdit, 13}};
  EXPECT_EQ(edit, expected);
}

TEST_F(MidSideEditorTest, AFrequencyTextOpensItsListAndAPickSetsTheFrequency) {
  framework::older::CStaticTextDC& text = window->freqTexts[1][0];
  Click(Centre(FreqTextRect(1, 0)));
  ASSERT_NE(text.PopupList(), nullptr);
  ASSERT_TRUE(text.PopupList()->IsWindowVisible());
  CListBox& rows = text.PopupList()->List();
  std::vector<std::string> shown;
  for (int i = 0; i < rows.GetCount(); ++i) {
    std::string row;
    rows.GetText(i, row);
    shown.push_back(row);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"125", "250", "600", "800"}));
  EXPECT_EQ(rows.GetCurSel(), 1);  // the factory 250 Hz
  rows.SetCurSel(3);
  text.PopupList()->SendMessage(WM_COMMAND, MAKEWPARAM(2000, LBN_SELCHANGE), reinterpret_cast<LPARAM>(rows.GetSafeHwnd()));
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 13), "800");
  EXPECT_FALSE(text.PopupList()->IsWindowVisible());
  EXPECT_STREQ(text.Text(), "800");
  // The Lo frequency is not automated but its edit ends all the same.
  EXPECT_TRUE(host.CallsOf(audioMasterAutomate).empty());
  EXPECT_FALSE(host.CallsOf(audioMasterEndEdit).empty());
  // The Mid list has three entries; a click elsewhere closes an open list unpicked.
  Click(Centre(FreqTextRect(0, 1)));
  framework::older::CStaticListBox* mid = window->freqTexts[0][1].PopupList();
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(mid->List().GetCount(), 3);
  const std::string before = host.DispatchText(effGetParamDisplay, 7);
  Click(POINT{600, 400});
  EXPECT_FALSE(mid->IsWindowVisible());
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 7), before);
  // A host change reaches the text at the next idle.
  host.SetParameter(13, 0.0f);
  host.Dispatch(effEditIdle);
  EXPECT_STREQ(text.Text(), "125");
}

TEST_F(MidSideEditorTest, ALoGainKnobTellsTheEffectOnlyOnRelease) {
  const RECT knob = KnobRect(0, 0);
  const POINT top{(knob.left + knob.right) / 2, knob.top + 2};
  const POINT right{knob.right - 2, (knob.top + knob.bottom) / 2};
  const std::string before = host.DispatchText(effGetParamDisplay, 4);
  Mouse(WM_LBUTTONDOWN, top);
  Mouse(WM_MOUSEMOVE, right);
  // The record, and so its text, follows the drag; the effect and the host do not.
  EXPECT_NE(host.DispatchText(effGetParamDisplay, 4), before);
  EXPECT_FLOAT_EQ(host.GetParameter(4), 0.5f);
  EXPECT_TRUE(host.CallsOf(audioMasterAutomate).empty());
  Mouse(WM_LBUTTONUP, right);
  EXPECT_FLOAT_EQ(host.GetParameter(4), window->knobs[0][0].value);
  EXPECT_GT(host.GetParameter(4), 0.5f);
  EXPECT_FALSE(host.CallsOf(audioMasterAutomate).empty());
  // A Mid gain knob tells it at every step.
  const RECT mid = KnobRect(0, 1);
  Mouse(WM_LBUTTONDOWN, POINT{(mid.left + mid.right) / 2, mid.top + 2});
  Mouse(WM_MOUSEMOVE, POINT{mid.right - 2, (mid.top + mid.bottom) / 2});
  EXPECT_FLOAT_EQ(host.GetParameter(6), window->knobs[0][1].value);
  Mouse(WM_LBUTTONUP, POINT{mid.right - 2, (mid.top + mid.bottom) / 2});
}

TEST_F(MidSideEditorTest, AFailedBankWriteSaysSoInTheInterfacesLanguage) {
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
  unsetenv("XDG_CONFIG_HOME");
  framework::GetPresetFolder();
  winui::SetMessageBoxResponder(previous);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Failed to save file.", "ファイルの保存に失敗しました。"}));
}

TEST_F(MidSideEditorTest, OnlyTheControlThatTookThePressHandlesTheRelease) {
  const float before = window->knobs[0][0].value;
  Mouse(WM_LBUTTONDOWN, POINT{600, 400});
  Mouse(WM_MOUSEMOVE, Centre(KnobRect(0, 0)));
  Mouse(WM_LBUTTONUP, POINT{KnobRect(0, 0).left + 2, KnobRect(0, 0).bottom - 2});
  EXPECT_FLOAT_EQ(window->knobs[0][0].value, before);
  EXPECT_FLOAT_EQ(host.GetParameter(4), 0.5f);
}

TEST_F(MidSideEditorTest, MetersFollowPeaksAndFallAQuarterDecibelPerIdle) {
  host.Resume();
  std::vector<float> l(2048, 0.5f), r(2048, 0.5f);
  host.Process(l, r);
  host.Dispatch(effEditIdle);
  EXPECT_NEAR(window->meterDb[0], -6.0, 0.01);  // input left
  EXPECT_NEAR(window->meterDb[4], 0.0, 0.01);   // mid: L + R
  host.Dispatch(effEditIdle);
  EXPECT_NEAR(window->meterDb[0], -6.25, 0.01);
  for (int i = 0; i < 200; ++i) host.Dispatch(effEditIdle);
  EXPECT_EQ(window->meterDb[5], kMeterFloorDb);
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(MidSideEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 25); }

}  // namespace
