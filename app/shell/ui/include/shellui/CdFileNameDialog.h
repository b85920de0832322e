// "File Name Settings": how the CD import names its files.
#pragma once

#include "shellui/DialogBases.h"

class CCDRippingSaveFilenameSettingDlg : public CQVTDialog {
public:
    explicit CCDRippingSaveFilenameSettingDlg(CWnd* pParent);

    // 0 names from the CD's information, 1 the user types the names.
    int m_nNameChoice = 0;
    BOOL m_bAddTrackNumber = TRUE;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnNameChoice();
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
};
