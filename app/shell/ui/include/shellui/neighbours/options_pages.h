// Pages of the options sheet whose subsystems are not here yet.
#pragma once

#include "shellui/DialogBases.h"

// Stands in for the CD writer settings page until CD writing exists.
class CQVTCdrSettingDlg : public CQVTPropertyPage {
public:
    CQVTCdrSettingDlg();
};

// Stands in for the touch settings page until touch input exists.
class CQVTTouchSettingPage : public CQVTPropertyPage {
public:
    CQVTTouchSettingPage();
};

// Whether the layer reports a touch digitizer that is ready or takes several
// inputs (SM_DIGITIZER bits 0x80 or 0x40).
BOOL TouchDigitizerReady();
