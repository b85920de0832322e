// The import of the shortcut settings dialog: which earlier edition's
// shortcut file to read, or a file the user picks.
#pragma once

#include "shellui/DialogBases.h"

#include <string>

// The choices of the import dialog: the five earlier editions, then a file.
inline constexpr int kEarlierEditionCount = 5;
inline constexpr int kImportChoiceFile = 5;

class CAccelImportDlg : public CQVTDialog {
    DECLARE_DYNAMIC(CAccelImportDlg)
public:
    explicit CAccelImportDlg(CWnd* pParent = nullptr);

    // The chosen source, shown selected when the dialog opens.
    int m_nChoice = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The folder that holds the per-user settings folder, without a trailing
// separator: the editions' folders live beside it.
std::string ShortcutImportBaseFolder();
// The shortcut file of an earlier edition (choice 0 to 4) that exists, or
// "" when there is none. The first choice falls back from the 64-bit
// edition's folder to the 32-bit one.
std::string FindEarlierEditionShortcutFile(int choice);
