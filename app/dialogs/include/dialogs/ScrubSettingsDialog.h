// The length of scrub playback: its setting and its dialog.
#pragma once

#include "shellui/DialogBases.h"

int GetScrubPlayTime(); // milliseconds, "WaveScrabPlayTime" (2000)
void SetScrubPlayTime(int milliseconds);

class CQVTScrabPlaySettingDialog : public CQVTDialog {
public:
    // milliseconds is written only on IDOK.
    CQVTScrabPlaySettingDialog(CWnd* parent, int* milliseconds);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int* milliseconds_;
};
