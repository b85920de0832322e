// The touch page of the options sheet: touch on or off (from the next
// start), how fast a pinch zooms each axis, the zoom steps of a double tap
// and how long a fling glides. Present only with a ready touch digitizer.
#pragma once

#include "shellui/DialogBases.h"

class CQVTTouchSettingPage : public CQVTPropertyPage {
public:
    CQVTTouchSettingPage();

    BOOL OnInitDialog() override;
    // Refuses a double-tap value outside 1 to 4; the values other than the
    // on/off switch take effect at once and are written at exit.
    BOOL ApplyPage() override;

    // The slider position of a value: the last of the leading entries not
    // above it (a rising table) or not below it (a falling one), at least 0.
    static int RisingTablePosition(const float* table, int count, float value);
    static int FallingTablePosition(const float* table, int count, float value);

protected:
    afx_msg void OnEnableClicked();
    afx_msg void OnChanged();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    // The sliders, the edit and its arrows follow the switch.
    void EnableControls();

    int deviceEnable_ = 1;
};

// Whether the layer reports a touch digitizer that is ready or takes several
// inputs (SM_DIGITIZER bits 0x80 or 0x40).
BOOL TouchDigitizerReady();
