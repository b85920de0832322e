// Control bars: the strips a frame lays out around its client area (tool
// bars, the status bar, dialog bars), the dock bars along the frame's edges
// that hold them in rows, and the command-state update that keeps their
// buttons and panes in step with the commands they stand for.
#pragma once

#include "winui/CString.h"
#include "winui/CmdTarget.h"
#include "winui/Wnd.h"

#include <vector>

class CFrameWnd;
class CDockBar;

// Control-bar styles. They live in the bar's own style (GetBarStyle), not in
// the window's, as the class library keeps them.
#define CBRS_NOALIGN 0x00000000L
#define CBRS_FLOATING 0x00000001L
#define CBRS_SIZE_FIXED 0x00000002L
#define CBRS_SIZE_DYNAMIC 0x00000004L
#define CBRS_HIDE_INPLACE 0x00000008L
#define CBRS_TOOLTIPS 0x00000010L
#define CBRS_FLYBY 0x00000020L
#define CBRS_FLOAT_MULTI 0x00000040L
#define CBRS_BORDER_3D 0x00000080L
#define CBRS_BORDER_LEFT 0x00000100L
#define CBRS_BORDER_TOP 0x00000200L
#define CBRS_BORDER_RIGHT 0x00000400L
#define CBRS_BORDER_BOTTOM 0x00000800L
#define CBRS_BORDER_ANY 0x00000F00L
#define CBRS_ALIGN_LEFT 0x00001000L
#define CBRS_ALIGN_TOP 0x00002000L
#define CBRS_ALIGN_RIGHT 0x00004000L
#define CBRS_ALIGN_BOTTOM 0x00008000L
#define CBRS_ALIGN_ANY 0x0000F000L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Standard ids of the frame's bars and panes.
#define ID_SEPARATOR 0
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_DIALOGBAR 0xE805
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF

// Asks each bar, in the frame's layout, for its share of the remaining area.
#define WM_SIZEPARENT 0x0361

// Flags of CalcDynamicLayout.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

struct AFX_SIZEPARENTPARAMS {
    RECT rect;      // what is left; each bar takes its share from an edge
    SIZE sizeTotal; // the room the bars took
    BOOL bStretch;  // bars span the whole edge
};

class WINUI_API CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // The bar's own size for a docked layout; bStretch spans the edge.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // nLength -1 asks the bar's preferred size for the mode (LM_ flags).
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // Updates the bar's buttons, panes or controls from the target's CCmdUI handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // Docked, the bar takes its share of what its row leaves free along the edge.
    virtual BOOL FillsDockRow() const { return FALSE; }
    // The command under a point of the client area (a button's id), or -1.
    virtual INT_PTR OnToolHitTest(CPoint point, CRect* pRect) const;
    // The text of the bar's tool tip for a command: the part after the line
    // break of its string, else the whole string.
    static CString GetToolTipText(UINT nID);

    void SetBarStyle(DWORD dwStyle);
    DWORD GetBarStyle() const { return m_dwStyle; }
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    BOOL IsHorzDocked() const;
    BOOL IsVertDocked() const;
    BOOL IsVisible() const;
    CFrameWnd* GetDockingFrame() const;
    int GetCount() const { return m_nCount; }
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    DWORD m_dwStyle = 0;         // CBRS_ styles
    DWORD m_dwDockStyle = 0;     // the sides the bar may dock on (CBRS_ALIGN_)
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr; // where the bar is docked or floats; null when neither
    BOOL m_bAutoDelete = FALSE;
    // Docked place along its row (x for a horizontal row, y for a vertical one).
    int m_nDockPos = 0;
    // The side the bar goes back to when docked again from floating, and the
    // place of its last floating frame.
    UINT m_uMRUDockID = 0;
    CPoint m_ptMRUFloatPos{-1, -1};
    int m_nMRUWidth = 32767;

protected:
    // The part of the client area that belongs to the bar's contents.
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    // Paints the edges, the gripper and the background the bar's style asks for.
    void DrawBorders(CDC* pDC, CRect& rect);
    void DrawGripper(CDC* pDC, const CRect& rect);
    virtual void DoPaint(CDC* pDC);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_cxLeftBorder = 6, m_cxRightBorder = 0, m_cyTopBorder = 2, m_cyBottomBorder = 2;
    int m_nCount = 0;
    // The tool under the mouse for prompts and tips (-1 for none).
    INT_PTR m_nHitLast = -1;

    friend class CFrameWnd;
    friend class CDockBar;
};

// The strip along one edge of a frame (or inside a floating frame) into
// which bars dock, in rows; its id names the side (AFX_IDW_DOCKBAR_*).
class WINUI_API CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);

    using CWnd::Create;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

    // Puts the bar in the row that the rectangle (in screen coordinates) meets,
    // at its place along the row; in a new last row without one.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    BOOL RemoveControlBar(CControlBar* pBar);
    // Bars in rows; a row of a horizontal dock bar runs left to right.
    const std::vector<std::vector<CControlBar*>>& GetRows() const { return m_rows; }
    BOOL IsHorz() const;

    BOOL m_bFloating;

protected:
    LRESULT OnSizeParentDock(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Places the visible bars of every row inside the area; returns the depth the rows take.
    int LayoutRows(const CRect& area, bool place);

    std::vector<std::vector<CControlBar*>> m_rows;
    friend class CFrameWnd;
};
