// The "Save Preset" dialog: a program slot and a name for it. It stores
// nothing itself; after OK its owner hands the choice to the effect.
#pragma once

#include <string>

#include "framework/EffectShell.h"
#include "winui/Dialog.h"
#include "winui/MessageMap.h"

namespace framework {

constexpr int kPresetListId = 1120;
constexpr int kPresetNameId = 5000;
constexpr int kStringPresetNameLength = 20002;
constexpr int kPresetNameMaxBytes = 24;

// The dialog's language. A module with both string tables follows the
// user's interface language; a module with one passes its own.
enum class PresetSaveLanguage { kEnglish, kJapanese };
PresetSaveLanguage UserPresetSaveLanguage();
// String 20001, a bank that could not be written, in that language.
const char* SaveFailedText(PresetSaveLanguage language);
// The face of the interface font in the language's string table.
const char* InterfaceFontFace(PresetSaveLanguage language);

class CPresetSaveDlg : public CDialog {
 public:
  explicit CPresetSaveDlg(AudioEffectX* effect, CWnd* parent = nullptr,
                          PresetSaveLanguage language = UserPresetSaveLanguage());
  // Modeless, for a window that drives it itself.
  BOOL CreateModeless(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  int m_nIndex = 0;
  std::string m_strName;

 protected:
  afx_msg void OnSelChangePreset();
  DECLARE_MESSAGE_MAP()

 private:
  std::string ProgramName(int program) const;
  AudioEffectX* m_pEffect;
  PresetSaveLanguage m_language;
};

// Runs the dialog; after OK the effect saves its current program under the
// chosen slot and name. The dialog's result.
INT_PTR RunPresetSaveDialog(EffectShell* effect, CWnd* parent);

}  // namespace framework
