// "Undo History": the docking bar that shows a wave editor's undo records
// oldest first, the newest highlighted as the current state, then the undone
// records greyed; clicking a box undoes or redoes up to it.
#pragma once

#include "shellui/EditorBarLink.h"
#include "winui/SizingControlBar.h"

#include <string>

constexpr UINT HistoryListBarId = 135;

class CQVTUNDOHistoryWnd : public CWnd {
    DECLARE_DYNAMIC(CQVTUNDOHistoryWnd)
public:
    static constexpr UINT kWindowId = 33079;
    static constexpr UINT kScrollBarId = 1000;
    static constexpr int kRowPitch = 18;

    enum class RowKind { Done, Current, Undone, Empty };

    CQVTUNDOHistoryWnd();
    ~CQVTUNDOHistoryWnd() override;

    virtual LPCSTR GetClassName() const { return "QVTUNDOHistoryWnd"; }
    // A visible child "History" bound to the editor (or none).
    BOOL CreateHistory(CWnd* parent, const RECT& rect, CQVTEditorBarLink* editor);

    // Bound to another editor (or none): back to the top, the current row
    // brought into view on the next paint.
    void Bind(CQVTEditorBarLink* editor);
    CQVTEditorBarLink* GetEditor() const { return m_editor; }
    // The records changed: the current row is brought into view on the next paint.
    void Refresh();

    int GetFirstVisibleRow() const { return m_firstVisible; }
    int GetVisibleRows() const { return m_visibleRows; }
    int GetPressedRow() const { return m_pressed; }
    RowKind KindOf(int row) const;
    // The record's description, empty for an empty row.
    std::string TextOf(int row) const;
    // The box of visible row i, client coordinates.
    CRect RowBox(int visibleRow) const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int UndoCount() const;
    int RedoCount() const;
    int RowTotal() const { return UndoCount() + RedoCount(); }
    int ScrollBarWidth() const;
    // The visible row under the point, -1 when none.
    int VisibleRowAt(CPoint point) const;
    BOOL EditorBusy() const;
    void RepaintRows();
    // The rebuild flag's scroll; TRUE when the first visible row moved.
    BOOL BringCurrentRowIntoView();

    CQVTEditorBarLink* m_editor = nullptr;
    CScrollBar m_scrollBar;
    CBrush m_faceBrush;
    int m_paintedTotal = 0;
    int m_firstVisible = 0;
    int m_visibleRows = 10;
    int m_pressed = -1;
    BOOL m_rebuild = TRUE;
    int m_textHeight = 0;
};

class CQVTHistoryListBar : public CSizingControlBar {
    DECLARE_DYNAMIC(CQVTHistoryListBar)
public:
    // "Undo History", 260 x 220, id 135; hidden until shown or floated.
    BOOL CreateBar(CWnd* frame);
    CQVTUNDOHistoryWnd& GetHistoryWnd() { return m_history; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CQVTUNDOHistoryWnd m_history;
};

// The frame's history window bound to the editor (or none), when it exists.
void AttachUndoHistoryToEditor(CQVTEditorBarLink* editor);
// The frame's history window shows the records again, when it exists.
void RefreshUndoHistory();
