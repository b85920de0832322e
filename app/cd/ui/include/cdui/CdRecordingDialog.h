// "Write to CD": speed and options, then the burn of the prepared track
// list through the CD writer library, with status, percentage and Pause.
#pragma once

#include "shellui/DialogBases.h"
#include "vxcdr/VxCDR.h"

class CQVTCdrRecordingDlg : public CQVTDialog {
public:
    CQVTCdrRecordingDlg(CVxCDR* writer, CWnd* parent);

    void SetStatusText(LPCSTR text);
    void SetProgressPercent(int percent);
    int IsCancelRequested() const { return cancelRequested_; }
    // 1: idle, 0: burning.
    void SetBurning(int idle);

    // The writer library's progress callback: draws, pumps, answers 0 to stop.
    static int CdBurnProgressCallback(int percent, VxCDR_CBFuncParam* record);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnStart();
    afx_msg void OnPause();
    afx_msg void OnSpeedChanged();
    afx_msg void OnAutoEject();
    afx_msg void OnTestWriting();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CVxCDR* writer_;
    int shownPercent_ = 0;
    int cancelRequested_ = 0;
    int started_ = 0;
};
