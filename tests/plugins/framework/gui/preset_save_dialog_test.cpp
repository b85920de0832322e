// The Save Preset dialog: the list and name it starts with, the name that
// follows the chosen slot, the length rule, and the choice saved by the
// effect into the default bank, read back by the bank reader.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "TestGainEditor.h"
#include "TestHost.h"
#include "framework/BankFile.h"
#include "framework/PresetFolder.h"
#include "framework/gui/PresetSaveDialog.h"
#include "winui/Session.h"
#include "winui/WinMessages.h"
#include "winui/WinUserConst.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<ShellTestGainWithEditor>(host); }

class PresetSaveDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<ShellTestGainWithEditor*>(host.effect()->object);
    char name[] = "Warm";
    host.Dispatch(effSetProgram, 0, 2);
    host.Dispatch(effSetProgramName, 0, 0, name);
    host.Dispatch(effSetProgram, 0, 1);
    previous = winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& r) {
      boxes.push_back(r.text);
      return IDOK;
    });
    dialogObject = std::make_unique<framework::CPresetSaveDlg>(effect);
    ASSERT_TRUE(dialog().CreateModeless());
  }
  void TearDown() override {
    if (dialogObject != nullptr && dialog().GetSafeHwnd() != nullptr) dialog().DestroyWindow();
    winui::SetMessageBoxResponder(previous);
  }
  std::string NameText() {
    std::string text;
    dialog().GetDlgItemText(framework::kPresetNameId, text);
    return text;
  }
  void Choose(int slot) {
    dialog().SendDlgItemMessage(framework::kPresetListId, CB_SETCURSEL, static_cast<WPARAM>(slot));
    dialog().SendMessage(WM_COMMAND, MAKEWPARAM(framework::kPresetListId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(dialog().GetDlgItem(framework::kPresetListId)->GetSafeHwnd()));
  }

  TestHost host;
  ShellTestGainWithEditor* effect = nullptr;
  framework::CPresetSaveDlg& dialog() { return *dialogObject; }
  std::unique_ptr<framework::CPresetSaveDlg> dialogObject;
  winui::MessageBoxResponder previous;
  std::vector<std::string> boxes;
};

TEST_F(PresetSaveDialogTest, TheListHoldsEverySlotAndTheNameFollowsTheChoice) {
  EXPECT_EQ(dialog().SendDlgItemMessage(framework::kPresetListId, CB_GETCOUNT), 4);
  EXPECT_EQ(dialog().SendDlgItemMessage(framework::kPresetListId, CB_GETCURSEL), 1);
  EXPECT_EQ(NameText(), "Empty");
  dialog().SetDlgItemText(framework::kPresetNameId, "typed");
  Choose(2);
  EXPECT_EQ(NameText(), "Warm");
}

TEST_F(PresetSaveDialogTest, NamesOfOneTo24BytesAreTaken) {
  const std::string tooLong(25, 'n');
  const std::string doubleByte = [] {
    std::string s;
    for (int i = 0; i < 13; ++i) s += "\xE3\x81\x82";  // 39 bytes in UTF-8, past 24
    return s;
  }();
  for (const std::string& bad : {std::string(), tooLong, doubleByte}) {
    dialog().SetDlgItemText(framework::kPresetNameId, bad.c_str());
    dialog().OnOK();
    EXPECT_NE(dialog().GetSafeHwnd(), nullptr);
  }
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], "Please specify the preset name from 1 to 24 characters in length.");
  EXPECT_EQ(NameText(), doubleByte);  // the text stays as typed
}

TEST_F(PresetSaveDialogTest, TheChosenSlotAndNameAreSavedIntoTheDefaultBank) {
  host.SetParameter(1, 0.75f);
  Choose(3);
  const std::string name(24, 'q');
  dialog().SetDlgItemText(framework::kPresetNameId, name.c_str());
  dialog().OnOK();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(dialog().m_nIndex, 3);
  EXPECT_EQ(dialog().m_strName, name);
  ASSERT_EQ(effect->SaveProgramToBank(dialog().m_nIndex, dialog().m_strName.c_str()), 1);

  const std::string path = std::string(framework::PresetFolderPath()) + "ShellTestGainDef.fxb";
  std::vector<uint8_t> chunk;
  ASSERT_EQ(framework::ReadBankFile(path.c_str(), ShellTestGain::kUniqueId, effect->BankBytes(), &chunk),
            framework::BankRead::kLoaded);
  const auto record = static_cast<size_t>(effect->RecordBytes());
  const uint8_t* slot = chunk.data() + 3 * record;
  float gain = 0.0f;
  std::memcpy(&gain, slot, 4);  // the record holds the gain first
  EXPECT_FLOAT_EQ(gain, 0.75f);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot) + 8, 24), name);
  EXPECT_EQ(host.Dispatch(effGetProgram), 3);
}

}  // namespace

// A Japanese interface gets the Japanese dialog: its caption, labels, its
// own layout and its own name-length message.
TEST_F(PresetSaveDialogTest, AJapaneseInterfaceGetsTheJapaneseDialog) {
  dialog().DestroyWindow();
  ::SetThreadUILanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  EXPECT_EQ(framework::UserPresetSaveLanguage(), framework::PresetSaveLanguage::kJapanese);
  EXPECT_STREQ(framework::SaveFailedText(framework::UserPresetSaveLanguage()), "ファイルの保存に失敗しました。");
  dialogObject = std::make_unique<framework::CPresetSaveDlg>(effect);
  ::SetThreadUILanguage(0);
  ASSERT_TRUE(dialog().CreateModeless());
  std::string caption, cancel;
  dialog().GetWindowText(caption);
  dialog().GetDlgItemText(IDCANCEL, cancel);
  EXPECT_EQ(caption, "プリセットの保存");
  EXPECT_EQ(cancel, "キャンセル");
  // The Japanese layout: the combo box and the buttons where its template puts them.
  for (const auto& [id, units] : {std::pair{framework::kPresetListId, CRect(75, 11, 149, 353)},
                                  std::pair{int{IDOK}, CRect(28, 57, 78, 71)},
                                  std::pair{framework::kPresetNameId, CRect(75, 29, 149, 43)}}) {
    CRect expected = units, actual;
    dialog().MapDialogRect(&expected);
    dialog().GetDlgItem(id)->GetWindowRect(&actual);
    dialog().ScreenToClient(&actual);
    EXPECT_EQ(actual.left, expected.left) << id;
    EXPECT_EQ(actual.top, expected.top) << id;
    if (id != framework::kPresetListId) EXPECT_EQ(actual.Width(), expected.Width()) << id;
  }
  dialog().SetDlgItemText(framework::kPresetNameId, "");
  dialog().OnOK();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "プリセット名は24文字以内です。");
  EXPECT_STREQ(framework::SaveFailedText(framework::UserPresetSaveLanguage()), "Failed to save file.");
}
