// The two progress dialogs of long operations: CProgressDlg, a plain
// modeless bar with a percentage, and CQVTWaitDlg, a "working" dialog with
// Cancel and optional time estimates. Both disable a window while they show
// and enable it again when they go.
#pragma once

#include "winui/afxwin.h"

#include <string>

// The percentage CProgressDlg shows for position p in low..high.
int ProgressDialogPercent(int p, int low, int high);

class CProgressDlg : public CDialog {
public:
    // 0: "Converting audio file..." (20404).
    explicit CProgressDlg(UINT captionId = 0);
    ~CProgressDlg() override;

    BOOL Create(CWnd* pParent = nullptr);
    void SetRange(int low, int high);
    // Each returns the previous position.
    int SetPos(int pos);
    int OffsetPos(int difference);
    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    void ShowPercent(int pos);

    UINT captionId_;
    int low_ = 0, high_ = 100, step_ = 10;
    HWND disabledOwner_ = nullptr;
};

class CQVTWaitDlg : public CDialog {
public:
    // Null texts: "Working" and "Click Cancel to cancel the operation".
    CQVTWaitDlg(LPCSTR caption, LPCSTR text, CWnd* pParent, BOOL offerCancel);
    CQVTWaitDlg(UINT captionId, UINT textId, CWnd* pParent, BOOL offerCancel);
    ~CQVTWaitDlg() override;

    // Set when the user chose Cancel; the operation polls it.
    BOOL cancelled = FALSE;

    // FALSE when the percentage shown did not change.
    BOOL SetPercent(int percent);
    BOOL SetPercentSafe(int percent);
    BOOL SetPercentAndPump(int percent);
    void SetPercentWithTime(int percent);
    void SetRange(int low, int high);
    void SetPosition64(LONGLONG position, LONGLONG total);
    void SetProgressWithRemaining(LONGLONG amount, LONGLONG position, LONGLONG total);
    void ShowCancel(int nCmdShow);
    void Close();

protected:
    void OnCancel() override;
    void OnOK() override {}
    // Milliseconds of the estimates' clock.
    virtual DWORD Now() const;

private:
    void Open(const std::string& caption, const std::string& text, CWnd* pParent);
    bool Exists() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

    BOOL offerCancel_;
    int lastPercent_ = 0;
    int range_ = 100;
    LONGLONG lastBarPos_ = 0, lastTextPos_ = 0, barStep_ = 0, textStep_ = 0;
    DWORD startMs_ = 0;
    double startValue_ = 0;
    LONGLONG lastAmount_ = -1, lastPosition_ = -1; // none yet
};
