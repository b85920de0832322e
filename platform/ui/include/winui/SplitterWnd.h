// Static splitter windows: a grid of up to 16 by 16 panes tiling the client
// area, with bars between them that the user drags to resize the rows and
// columns. A pane is any child window whose id names its place
// (IdFromRowCol); CreateView makes one from a run-time class.
#pragma once

#include "winui/ControlBar.h"
#include "winui/Wnd.h"

#include <memory>
#include <vector>

class WINUI_API CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // nRows and nCols 1..16. The window starts empty-sized: a frame whose
    // view it is (id AFX_IDW_PANE_FIRST) sizes it in its layout.
    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                              UINT nID = AFX_IDW_PANE_FIRST);
    // Makes the pane from a class declared with DECLARE_DYNCREATE that is a
    // window, passing pContext to its Create; the row's ideal height becomes
    // sizeInit.cy and the column's ideal width sizeInit.cx. Like the layer's
    // frames, the pane object deletes itself when its window goes
    // (PostNcDestroy); the splitter does not delete it.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit, void* pContext);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
    // Null when the place is outside the grid or holds no window.
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    // TRUE when the window is a pane of this splitter; its place goes to pRow and pCol.
    BOOL IsChildPane(const CWnd* pWnd, int* pRow, int* pCol) const;

    // Take effect at the next RecalcLayout. A row or column laid out
    // smaller than its minimum is collapsed to nothing.
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;

    // The pane that holds the focus (itself or a window inside it), or null.
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr) const;
    void SetActivePane(int row, int col);

    // Rows and columns take their ideal sizes in order, the last takes the
    // rest; the panes are moved to their places.
    virtual void RecalcLayout();

    // The gap a split bar takes between two panes by default, and the sunken
    // border drawn around each pane inside it.
    static constexpr int kSplitterGap = 7;
    static constexpr int kBorder = 2;
    // The bars' gaps between columns and between rows; derived splitters may
    // change them before the layout.
    int m_cxSplitterGap = kSplitterGap;
    int m_cySplitterGap = kSplitterGap;

    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
        int nStart = 0; // where the row or column begins, in client coordinates
    };

protected:
    // The bars under the point (client coordinates): *pRowBar the one under
    // that row, *pColBar the one right of that column; -1 for none.
    void HitTest(CPoint point, int* pRowBar, int* pColBar) const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    // A wheel that reaches the splitter goes to the pane under the cursor,
    // else to the active pane; one that came up from inside a pane goes on
    // to the parent.
    afx_msg virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // A scroll bar's notification goes to the other panes in the bar's row
    // (vertical) or column (horizontal).
    afx_msg virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    std::vector<CRowColInfo> m_rows;
    std::vector<CRowColInfo> m_cols;

private:
    // The bar's rectangle across the whole pane area (client coordinates).
    CRect RowBarRect(int bar) const;
    CRect ColBarRect(int bar) const;
    // Where a bar may be dragged: from the start of the pane before it to
    // the end of the pane after it.
    void TrackLimits(const std::vector<CRowColInfo>& infos, int bar, int extent, int gap, int* pLow, int* pHigh) const;
    void MoveTrackers(CPoint point);
    void EndTracking();
    // Gives the dragged bar's pane before it the size up to the bar and the
    // pane after it the size from the bar to its old end.
    static void ApplyTrack(std::vector<CRowColInfo>& infos, int bar, int barStart, int gap);
    void ForwardScroll(UINT message, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    int m_trackRowBar = -1;
    int m_trackColBar = -1;
    CPoint m_trackOffset; // from the bars' top-left corner to the pointer
    CPoint m_trackAt;     // where the bars' top-left corner is being dragged
    std::unique_ptr<CWnd> m_rowTracker;
    std::unique_ptr<CWnd> m_colTracker;
};
