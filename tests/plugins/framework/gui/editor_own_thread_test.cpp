// The editor on the kit's own UI thread, as a host without the UI layer runs
// it: the host closing the editor or deleting the effect while the Save
// Preset dialog or a message box is open ends it and returns. Headless.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "OwnUiThreadWaits.h"
#include "TestGainEditor.h"
#include "TestHost.h"
#include "winui/Session.h"
#include "winui/WinMessages.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<ShellTestGainWithEditor>(host); }

std::string ProgramName(TestHost& host, int index) { return host.DispatchText(effGetProgramNameIndexed, index); }

class EditorOnOwnThread : public ::testing::TestWithParam<bool> {};

TEST_P(EditorOnOwnThread, TheHostClosingItWithTheSaveDialogOpenEndsTheDialogAndReturns) {
  const bool editCloseFirst = GetParam();
  setenv("WINUI_HEADLESS", "1", 1);
  TestHost host;
  ASSERT_TRUE(host.Create(&Entry));
  auto* effect = static_cast<ShellTestGainWithEditor*>(host.effect()->object);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
  ASSERT_NE(effect->editor()->Window(), nullptr);
  const HWND window = effect->editor()->Window()->GetSafeHwnd();
  const std::string before = ProgramName(host, 0);

  juce::MessageManager::callAsync([window] {
    const POINT at{testgain::kSaveRect.left + 5, testgain::kSaveRect.top + 5};
    winui::SimulateMouseInput(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    winui::SimulateMouseInput(window, WM_LBUTTONUP, 0, at);
  });
  ASSERT_TRUE(ModalLoopRunningBecomes(true, 10000));

  if (editCloseFirst) {
    ReturnsWithin("effEditClose", [&] { host.Dispatch(effEditClose); }, 60000);
    EXPECT_EQ(effect->editor()->Window(), nullptr);
    EXPECT_TRUE(ModalLoopRunningBecomes(false, 10000));
    EXPECT_EQ(ProgramName(host, 0), before);
  }
  ReturnsWithin("effClose", [&] { host.Unload(); }, 60000);
}

INSTANTIATE_TEST_SUITE_P(HostCalls, EditorOnOwnThread, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "EditCloseThenClose" : "CloseAlone");
});

// A message box that no editor's handler runs (a posted call opened it) is
// cancelled too when the last editor goes and the thread ends.
TEST(EditorOnOwnThreadEnding, AMessageBoxLeftOpenDoesNotKeepTheThreadFromEnding) {
  setenv("WINUI_HEADLESS", "1", 1);
  TestHost host;
  ASSERT_TRUE(host.Create(&Entry));
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
  std::atomic<int> answer{-1};
  winui::SetMessageBoxObserver([](HWND) {});  // leaves the box open
  juce::MessageManager::callAsync([&answer] { answer = ::MessageBox(nullptr, "left open", "Test", MB_OK); });
  ASSERT_TRUE(ModalLoopRunningBecomes(true, 10000));
  ReturnsWithin("effEditClose", [&] { host.Dispatch(effEditClose); }, 60000);
  ReturnsWithin("effClose", [&] { host.Unload(); }, 60000);
  EXPECT_EQ(answer.load(), IDCANCEL);
  winui::SetMessageBoxObserver(nullptr);
}

}  // namespace
