// "About Audio Devices": the formats the chosen playback or recording device
// accepts, one line each.
#pragma once

#include "shellui/DialogBases.h"

#include "winui/Controls.h"

class CQVTWavePortCapsDlg : public CQVTDialog {
public:
    explicit CQVTWavePortCapsDlg(CWnd* parent);

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnDirectionChanged();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();

    CListBox formats_;
};
