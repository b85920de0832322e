// The CD-R options page: the default pre-gap of new tracks and the
// buffer-underrun protection of the CD writer library. The system media
// player is not an engine here, so its choice is shown disabled.
#pragma once

#include "shellui/DialogBases.h"

class CQVTCdrSettingDlg : public CQVTPropertyPage {
public:
    CQVTCdrSettingDlg();

protected:
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    afx_msg void OnChanged();
    DECLARE_MESSAGE_MAP()
};
