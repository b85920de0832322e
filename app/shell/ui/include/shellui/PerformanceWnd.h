// "Performance": the small floating window that shows, while audio plays or
// records, how full the engine's buffers are and how much of the block time
// its processing takes, each as a number and a bar from the skin bitmap.
#pragma once

#include "shellui/QvtBitmap.h"
#include "winui/afxwin.h"

class CQVTPerformanceWnd : public CFrameWnd {
public:
    static constexpr UINT_PTR kTimer = 204;
    static constexpr int kBarWidth = 148;

    CQVTPerformanceWnd() = default;

    // The low byte shows as the first value, the high byte as the second.
    void DrawValues(int packed);
    int GetFirstValue() const { return m_first; }
    int GetSecondValue() const { return m_second; }
    // Pixels of the bar a value fills.
    static int BarFill(int value);

    // Grows the window a pixel at a time until its client area is the face.
    void FitClientToFace();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    void WriteValues(CDC& dc);

    CQVTBitmap m_skin;
    int m_first = 0;
    int m_second = 0;
};

// Command 33041: shows the one window, making it first when there is none.
void ShowPerformanceMonitor();
BOOL IsPerformanceMonitorOpen();
CQVTPerformanceWnd* GetPerformanceWnd();
