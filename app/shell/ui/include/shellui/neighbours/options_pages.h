// Pages of the options sheet whose subsystems are not here yet.
#pragma once

#include "shellui/DialogBases.h"

// Stands in for the CD writer settings page until CD writing exists.
class CQVTCdrSettingDlg : public CQVTPropertyPage {
public:
    CQVTCdrSettingDlg();
};
