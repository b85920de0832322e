// Resizable docking bars: control bars that hold child windows of their
// own, keep a size for each of the docked-horizontal, docked-vertical and
// floating states, can be resized by dragging their inner edge while docked,
// and keep those sizes in the registry profile.
#pragma once

#include "winui/ControlBar.h"

#include <vector>

// Bar styles of SetSCBStyle.
#define SCBS_EDGELEFT 0x00000001
#define SCBS_EDGERIGHT 0x00000002
#define SCBS_EDGETOP 0x00000004
#define SCBS_EDGEBOTTOM 0x00000008
#define SCBS_EDGEALL 0x0000000F
#define SCBS_SHOWEDGES 0x00000010
#define SCBS_SIZECHILD 0x00000020

class WINUI_API CSizingControlBar : public CControlBar {
    DECLARE_DYNAMIC(CSizingControlBar)
public:
    CSizingControlBar();
    ~CSizingControlBar() override;

    using CWnd::Create;
    // The bar titled lpszWindowName (the caption of its floating frame),
    // sizeDefault in every state; the minimum sizes set before stay.
    virtual BOOL Create(LPCSTR lpszWindowName, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    virtual BOOL Create(LPCSTR lpszWindowName, CWnd* pParentWnd, UINT nID,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP);

    // The sizes of this bar under "<name>-SCBar-<id>" in the registry profile.
    virtual void LoadState(LPCSTR lpszProfileName);
    virtual void SaveState(LPCSTR lpszProfileName);
    // LoadState or SaveState of every resizable bar of the frame.
    static void GlobalLoadState(CFrameWnd* pFrame, LPCSTR lpszProfileName);
    static void GlobalSaveState(CFrameWnd* pFrame, LPCSTR lpszProfileName);

    void SetSCBStyle(DWORD dwSCBStyle) { m_dwSCBStyle = dwSCBStyle & ~SCBS_EDGEALL; }
    DWORD GetSCBStyle() const { return m_dwSCBStyle; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    BOOL FillsDockRow() const override { return TRUE; }
    // Enables and disables the bar's child controls through their commands.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CSize m_szHorz{200, 200};
    CSize m_szVert{200, 200};
    CSize m_szFloat{200, 200};
    CSize m_szMinHorz{33, 32};
    CSize m_szMinVert{33, 32};
    CSize m_szMinFloat{37, 32};

protected:
    // The inner edge of a docked bar, where dragging resizes it (client coordinates).
    CRect GetEdgeRect() const;
    void DoPaint(CDC* pDC) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwSCBStyle = 0;
    BOOL m_bHasGripper = TRUE;
    BOOL m_bTracking = FALSE;
    CPoint m_ptTrackStart;
    CSize m_szTrackStart;
};
