// The dialogs and windows of other subsystems that the main frame's
// commands open. Each stands in until its subsystem exists and says what it
// does meanwhile.
#pragma once

#include "shellui/MdiChildBase.h"
#include "winui/afxwin.h"

#include <cstdint>


// Modal dialogs of batch processing, CD import and the plug-in list. Each
// stands in until its subsystem exists: it shows nothing and ends as
// cancelled, and the commands that open it are greyed.
class CStandInDialog {
public:
    virtual ~CStandInDialog() = default;
    INT_PTR DoModal() { return IDCANCEL; }
    static constexpr bool kBuilt = false;
};

class CBatchProcDialog : public CStandInDialog {
public:
    explicit CBatchProcDialog(CWnd*) {}
};

class CWMPRippingDialog : public CStandInDialog {
public:
    explicit CWMPRippingDialog(CWnd*) {}
};

class CQVTVSTSettingDialog : public CStandInDialog {
public:
    explicit CQVTVSTSettingDialog(CWnd*) {}
};

// The playlist window. Stands in until CD writing exists: an empty MDI
// child with the title; no recorder is chosen. Its command is greyed.
class CQVTCDWriteWnd : public CQVTMDIChildWindow {
    DECLARE_DYNAMIC(CQVTCDWriteWnd)
public:
    static constexpr bool kBuilt = false;
    LPCSTR GetClassName() override { return "QRLCDWrite"; }
    BOOL CreateWithDrive(CMDIFrameWnd* frame, LPCSTR title);

protected:
    // Tells the frame the playlist window is gone.
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// The restoration chain's preview. Stands in until the effect panels
// exist: there is no restoration window, so nothing plays.
inline BOOL IsRestorationPreviewPlaying()
{
    return FALSE;
}

