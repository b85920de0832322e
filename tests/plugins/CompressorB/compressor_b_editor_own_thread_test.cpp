// The compressor-and-gate editor on the kit's own UI thread, as a host
// without the UI layer runs it: the host closing the editor or deleting the
// effect while the Save Preset dialog is open ends the dialog unsaved and
// returns. Headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CompressorBEditor.h"
#include "OwnUiThreadWaits.h"
#include "TestHost.h"
#include "winui/Session.h"
#include "winui/WinMessages.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<CompressorBWithEditor>(host); }

class CompressorBEditorOnOwnThread : public ::testing::TestWithParam<bool> {};

TEST_P(CompressorBEditorOnOwnThread, TheHostClosingItWithTheSaveDialogOpenEndsTheDialogAndReturns) {
  const bool editCloseFirst = GetParam();
  setenv("WINUI_HEADLESS", "1", 1);
  TestHost host;
  ASSERT_TRUE(host.Create(&Entry));
  auto* fx = static_cast<CompressorBWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
  host.Dispatch(effOpen);
  host.Resume();
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
  ASSERT_NE(fx->editor()->Panel(), nullptr);
  const HWND window = fx->editor()->Panel()->GetSafeHwnd();
  host.Dispatch(effSetProgram, 0, 2);
  const std::string name = host.DispatchText(effGetProgramName);

  // A release below the drawn Save button, on the UI thread: the dialog stays open.
  juce::MessageManager::callAsync([window] {
    winui::SimulateMouseInput(window, WM_LBUTTONDOWN, MK_LBUTTON, POINT{290, 50});
    winui::SimulateMouseInput(window, WM_LBUTTONUP, 0, POINT{290, 50});
  });
  ASSERT_TRUE(ModalLoopRunningBecomes(true, 10000));

  if (editCloseFirst) {
    ReturnsWithin("effEditClose", [&] { host.Dispatch(effEditClose); }, 60000);
    EXPECT_EQ(fx->editor()->Panel(), nullptr);
    EXPECT_TRUE(ModalLoopRunningBecomes(false, 10000));
    EXPECT_EQ(host.Dispatch(effGetProgram), 2);
    EXPECT_EQ(host.DispatchText(effGetProgramName), name);
  }
  ReturnsWithin("effClose", [&] { host.Unload(); }, 60000);
}

INSTANTIATE_TEST_SUITE_P(HostCalls, CompressorBEditorOnOwnThread, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "EditCloseThenClose" : "CloseAlone");
});

}  // namespace
