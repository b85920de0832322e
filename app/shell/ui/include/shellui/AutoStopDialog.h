// "Settings for Auto Stop Recording": the time after which a recording stops
// by itself.
#pragma once

#include "shellui/DialogBases.h"

// Milliseconds, 0 while the automatic stop is off; never stored.
extern DWORD RecordAutoStopTime;

inline constexpr int kAutoStopMaxMinutes = 32767;

class CQVTRecAutoStopSettingDlg : public CQVTDialog {
public:
    CQVTRecAutoStopSettingDlg();

    BOOL OnInitDialog() override;
    void OnOK() override;
};
