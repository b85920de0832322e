// The editor's program menu and its Save button: the menu lists the
// programs with the current one checked and out of reach, a choice copies
// that program over the current one, and Save runs the Save Preset dialog
// over the working program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGainEditor.h"
#include "TestHost.h"
#include "framework/gui/PresetSaveDialog.h"
#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/Session.h"
#include "winui/WinMessages.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<ShellTestGainWithEditor>(host); }

struct MenuItem {
  UINT id;
  std::string text;
  UINT state;
};

class EditorProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<ShellTestGainWithEditor*>(host.effect()->object);
    char name[] = "Warm";
    host.Dispatch(effSetProgram, 0, 2);
    host.Dispatch(effSetProgramName, 0, 0, name);
    host.Dispatch(effSetProgram, 0, 1);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->TestWindow();
    ASSERT_NE(window, nullptr);
    image = winui::RenderWindow(window->GetSafeHwnd());
  }
  void TearDown() override {
    winui::SetPopupMenuResponder(previous);
    host.Dispatch(effEditClose);
  }
  void Click(POINT pt) {
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, pt);
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONUP, 0, pt);
  }
  uint32_t Pixel(int x, int y) {
    const juce::Colour c = image.getPixelAt(x, y);
    return static_cast<uint32_t>(c.getRed()) << 16 | static_cast<uint32_t>(c.getGreen()) << 8 | c.getBlue();
  }
  // Opens the menu, records it and answers with choice.
  void OpenMenuChoosing(UINT choice) {
    previous = winui::SetPopupMenuResponder([this, choice](const winui::PopupMenuRequest& r) {
      CMenu* menu = CMenu::FromHandle(r.menu);
      for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        std::string text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        items.push_back({menu->GetMenuItemID(i), text, menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION)});
      }
      at = r.point;
      buttonPressed = window->programButton.state == 1;
      return choice;
    });
    Click(POINT{testgain::kProgramButtonRect.left + 3, testgain::kProgramButtonRect.top + 3});
  }

  TestHost host;
  ShellTestGainWithEditor* effect = nullptr;
  testgain::GainWindow* window = nullptr;
  juce::Image image;
  winui::PopupMenuResponder previous;
  std::vector<MenuItem> items;
  POINT at{};
  bool buttonPressed = false;
};

TEST_F(EditorProgramsTest, TheMenuListsEveryProgramWithTheCurrentOneCheckedAndDisabled) {
  OpenMenuChoosing(0);
  ASSERT_EQ(static_cast<int>(items.size()), effect->Identity().numPrograms);
  for (size_t i = 0; i < items.size(); ++i) {
    char name[kVstMaxProgNameLen + 8] = {};
    effect->getProgramNameIndexed(-1, static_cast<int32_t>(i), name);
    EXPECT_EQ(items[i].id, 1010u + i);
    EXPECT_EQ(items[i].text, name);
    const bool current = i == 1;
    EXPECT_EQ((items[i].state & MF_CHECKED) != 0, current) << i;
    EXPECT_EQ((items[i].state & MF_GRAYED) != 0, current) << i;
  }
  EXPECT_EQ(items[2].text, "Warm");
  POINT expected = testgain::kProgramMenuAt;
  window->ClientToScreen(&expected);
  EXPECT_EQ(at.x, expected.x);
  EXPECT_EQ(at.y, expected.y);
  EXPECT_TRUE(buttonPressed);
  EXPECT_EQ(window->programButton.state, 0);  // released once the menu is gone
  EXPECT_EQ(effect->getProgram(), 1);
}

TEST_F(EditorProgramsTest, AChosenProgramIsCopiedOverTheCurrentOne) {
  effect->setParameter(1, 0.9f);
  OpenMenuChoosing(1012);
  EXPECT_EQ(effect->getProgram(), 1);
  EXPECT_FLOAT_EQ(effect->getParameter(1), 0.5f);  // program 2's gain
  char name[kVstMaxProgNameLen + 8] = {};
  effect->getProgramNameIndexed(-1, 1, name);
  EXPECT_STREQ(name, "Warm");
  effect->setParameter(1, 0.9f);
  items.clear();
  OpenMenuChoosing(1011);  // the current one cannot be chosen
  EXPECT_FLOAT_EQ(effect->getParameter(1), 0.9f);
}

TEST_F(EditorProgramsTest, SaveShowsItsUpperHalfAndSavesTheWorkingProgram) {
  EXPECT_EQ(Pixel(testgain::kSaveRect.left + 1, testgain::kSaveRect.top + 1), 0x2050A0u);
  EXPECT_EQ(Pixel(testgain::kSaveRect.left + 1, testgain::kSaveRect.bottom - 1), 0x2050A0u);
  effect->setParameter(1, 0.625f);
  // The dialog is driven from inside its own modal loop.
  bool scripted = false;
  juce::MessageManager::callAsync([&] {
    HWND dialog = ::GetActiveWindow();
    if (CWnd* focus = CWnd::GetFocus(); dialog == nullptr && focus != nullptr) dialog = ::GetParent(focus->GetSafeHwnd());
    CWnd* d = CWnd::FromHandle(dialog);
    ASSERT_NE(d, nullptr);
    d->SendDlgItemMessage(framework::kPresetListId, CB_SETCURSEL, 3);
    d->SendMessage(WM_COMMAND, MAKEWPARAM(framework::kPresetListId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(d->GetDlgItem(framework::kPresetListId)->GetSafeHwnd()));
    d->SetDlgItemText(framework::kPresetNameId, "Loud");
    scripted = true;
    d->SendMessage(WM_COMMAND, IDOK);
  });
  Click(POINT{testgain::kSaveRect.left + 5, testgain::kSaveRect.top + 5});
  ASSERT_TRUE(scripted);
  EXPECT_EQ(effect->getProgram(), 3);
  char name[kVstMaxProgNameLen + 8] = {};
  effect->getProgramNameIndexed(-1, 3, name);
  EXPECT_STREQ(name, "Loud");
  EXPECT_FLOAT_EQ(effect->getParameter(1), 0.625f);
  image = winui::RenderWindow(window->GetSafeHwnd());
  // Saved: the modified indicator shows its unlit upper half.
  EXPECT_EQ(Pixel(testgain::kModifiedRect.left + 4, testgain::kModifiedRect.top + 4), 0x303030u);
}

}  // namespace
