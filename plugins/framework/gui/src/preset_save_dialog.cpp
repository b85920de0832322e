#include "framework/gui/PresetSaveDialog.h"

#include "winui/Resources.h"
#include "winui/WinMessages.h"
#include "winui/WinStyles.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

namespace framework {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

using winui::res::DialogItem;

const DialogItem kItems[] = {
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 30, 53, 59, 13},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 107, 53, 59, 13},
    {"Static", "Save Preset", -1, kChild | SS_LEFT, 0, 14, 12, 59, 9},
    {"ComboBox", "", kPresetListId, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 84, 10, 87, 342},
    {"Static", "Preset Name", -1, kChild | SS_LEFT, 0, 14, 29, 59, 9},
    {"Edit", "", kPresetNameId, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 84, 27, 87, 13},
};

const winui::res::Dialog kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                      0,
                                      0,
                                      0,
                                      190,
                                      72,
                                      "Save Preset",
                                      nullptr,
                                      0,
                                      9,
                                      400,
                                      0,
                                      "Segoe UI",
                                      kItems,
                                      sizeof kItems / sizeof kItems[0]};

const DialogItem kItemsJa[] = {
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 28, 57, 50, 14},
    {"Button", "キャンセル", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 94, 57, 50, 14},
    {"Static", "保存先プリセット", -1, kChild | SS_LEFT, 0, 14, 13, 50, 10},
    {"ComboBox", "", kPresetListId, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 75, 11, 74, 342},
    {"Static", "保存プリセット名", -1, kChild | SS_LEFT, 0, 15, 31, 50, 10},
    {"Edit", "", kPresetNameId, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 75, 29, 74, 14},
};

const winui::res::Dialog kTemplateJa = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                                        0,
                                        0,
                                        0,
                                        171,
                                        78,
                                        "プリセットの保存",
                                        nullptr,
                                        0,
                                        9,
                                        400,
                                        0,
                                        "ＭＳ Ｐゴシック",
                                        kItemsJa,
                                        sizeof kItemsJa / sizeof kItemsJa[0]};

const char kNameLengthText[] = "Please specify the preset name from 1 to 24 characters in length.";
const char kNameLengthTextJa[] = "プリセット名は24文字以内です。";
const char kSaveFailedText[] = "Failed to save file.";
const char kSaveFailedTextJa[] = "ファイルの保存に失敗しました。";

}  // namespace

BEGIN_MESSAGE_MAP(CPresetSaveDlg, CDialog)
ON_CBN_SELCHANGE(kPresetListId, &CPresetSaveDlg::OnSelChangePreset)
END_MESSAGE_MAP()

CPresetSaveDlg::CPresetSaveDlg(AudioEffectX* effect, CWnd* parent, PresetSaveLanguage language)
    : m_pEffect(effect), m_language(language) {
  InitModalIndirect(language == PresetSaveLanguage::kJapanese ? &kTemplateJa : &kTemplate, parent);
}

BOOL CPresetSaveDlg::CreateModeless(CWnd* parent) {
  return CreateIndirect(m_language == PresetSaveLanguage::kJapanese ? &kTemplateJa : &kTemplate, parent);
}

std::string CPresetSaveDlg::ProgramName(int program) const {
  char name[kVstMaxProgNameLen + 8] = {};
  m_pEffect->getProgramNameIndexed(-1, program, name);
  return name;
}

BOOL CPresetSaveDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const int count = m_pEffect->getAeffect()->numPrograms;
  for (int i = 0; i < count; ++i) {
    const std::string name = ProgramName(i);
    SendDlgItemMessage(kPresetListId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  const int current = m_pEffect->getProgram();
  SendDlgItemMessage(kPresetListId, CB_SETCURSEL, static_cast<WPARAM>(current));
  SetDlgItemText(kPresetNameId, ProgramName(current).c_str());
  return TRUE;
}

void CPresetSaveDlg::OnSelChangePreset() {
  const auto selected = static_cast<int>(SendDlgItemMessage(kPresetListId, CB_GETCURSEL));
  if (selected >= 0) SetDlgItemText(kPresetNameId, ProgramName(selected).c_str());
}

void CPresetSaveDlg::OnOK() {
  m_nIndex = static_cast<int>(SendDlgItemMessage(kPresetListId, CB_GETCURSEL));
  GetDlgItemText(kPresetNameId, m_strName);
  // Bytes of the text: a double-byte character counts twice.
  if (!m_strName.empty() && m_strName.size() <= static_cast<size_t>(kPresetNameMaxBytes)) {
    EndDialog(IDOK);
    return;
  }
  if (m_language == PresetSaveLanguage::kJapanese)
    ::MessageBox(m_hWnd, kNameLengthTextJa, "プリセットの保存", MB_OK);
  else
    ::MessageBox(m_hWnd, kNameLengthText, "Save Preset", MB_OK);
}

PresetSaveLanguage UserPresetSaveLanguage() {
  return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? PresetSaveLanguage::kJapanese
                                                                      : PresetSaveLanguage::kEnglish;
}

const char* SaveFailedText(PresetSaveLanguage language) {
  return language == PresetSaveLanguage::kJapanese ? kSaveFailedTextJa : kSaveFailedText;
}

const char* InterfaceFontFace(PresetSaveLanguage language) {
  return language == PresetSaveLanguage::kJapanese ? "ＭＳ Ｐゴシック" : "Segoe UI";
}

INT_PTR RunPresetSaveDialog(EffectShell* effect, CWnd* parent) {
  CPresetSaveDlg dialog(effect, parent);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) effect->SaveProgramToBank(dialog.m_nIndex, dialog.m_strName.c_str());
  return result;
}

}  // namespace framework
