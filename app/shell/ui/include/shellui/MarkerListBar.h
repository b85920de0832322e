// "Marker List": the docking bar that lists the active wave editor's markers
// between a start row and an end row, with buttons to add, edit, delete and
// select between markers and a pane for a chapter marker's picture.
#pragma once

#include "shellui/EditorBarLink.h"
#include "shellui/MarkerEditDialog.h"
#include "shellui/MultiImageFormatStatic.h"
#include "winui/SizingControlBar.h"

#include <string>
#include <vector>

constexpr UINT MarkerListBarId = 136;

class CQVTMarkerListBar;

// The split between list and picture as a fraction of the bar's height: at
// least 81 pixels above it and 40 below.
double ClampMarkerSplitRate(double rate, int height);

// Row 0 is the start row, rows 1..n the markers in array order (row =
// marker index + 1), the last row the end row.
class CQVTMarkerListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CQVTMarkerListCtrl)
public:
    static constexpr const char* kStartText = "-- START --";
    static constexpr const char* kEndText = "--- END ---";

    CQVTEditorBarLink* GetEditor() const { return m_editor; }
    void SetEditor(CQVTEditorBarLink* editor) { m_editor = editor; }
    void SetTimeDisplay(BOOL on) { m_timeDisplay = on; }
    void SetBeatDisplay(BOOL on) { m_beatDisplay = on; }
    BOOL IsTimeDisplay() const { return m_timeDisplay; }
    BOOL IsBeatDisplay() const { return m_beatDisplay; }

    BOOL IsStartRow(int row) const;
    BOOL IsEndRow(int row) const;
    BOOL IsMarkerRow(int row) const;

    // Deselects every row, then focuses and selects row index + 1 (-1: the start row).
    void SelectMarkerItem(int markerIndex);
    // Inserts the marker's row at index + 1.
    void SetMarkerItem(int markerIndex, const MarkInfo& marker);
    void SetItemName(int row, const char* name);
    void SetItemKind(int row, int kind);
    void DeleteRow(int row);
    void SelectRow(int row);
    std::vector<int> GetSelectedRows() const;
    // 1: every row anew from the editor's markers; 2: only the start and end
    // rows; 0: the start and end rows made sure of and the markers inserted.
    void Rebuild(int mode);
    // Rebuilt with mode 1, the same rows selected again.
    void RebuildKeepingSelection();
    // Column 0 of a marker at the frame, in the list's display.
    std::string PositionText(LONGLONG frame) const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void EnsureStartAndEndRows();
    CQVTMarkerListBar* Bar() const;

    CQVTEditorBarLink* m_editor = nullptr;
    BOOL m_timeDisplay = FALSE;
    BOOL m_beatDisplay = FALSE;
};

class CQVTMarkerListBar : public CSizingControlBar {
    DECLARE_DYNAMIC(CQVTMarkerListBar)
public:
    static constexpr UINT kAdd = 33071;
    static constexpr UINT kEdit = 33072;
    static constexpr UINT kDelete = 33073;
    static constexpr UINT kSelect = 33074;
    static constexpr UINT kGoTo = 33075;
    static constexpr UINT kList = 33076;
    static constexpr UINT kPictureToggle = 33077;
    static constexpr UINT kPicture = 33078;

    CQVTMarkerListBar();
    ~CQVTMarkerListBar() override;

    // "Marker List", 327 x 320, id 136.
    BOOL CreateBar(CWnd* frame);

    CQVTMarkerListCtrl& GetList() { return m_list; }
    CQVTMultiImageFormatStatic& GetPicturePane() { return m_picture; }
    BOOL IsPictureShown() const { return m_pictureShown; }
    double GetSplitRate() const { return m_splitRate; }
    BOOL IsOverSplit() const { return m_hover; }
    void ClearHover() { m_hover = FALSE; }

    // The frame's ruler commands: samples clear the time display, beats set the beat display.
    void SetShowSamples(BOOL show) { m_list.SetTimeDisplay(!show); }
    void SetShowBeats(BOOL show) { m_list.SetBeatDisplay(show); }
    void RefreshRowsKeepingSelection();

    // The list bound to the editor (or none), rows rebuilt; the ruler flags
    // of the frame choose the display.
    void AttachEditor(CQVTEditorBarLink* editor);
    // With the pane shown: the single selected marker row's picture, else none.
    void UpdatePicture();
    // While the pane shows and audio plays, the row of the marker before the
    // editor's cursor is selected, so the current chapter's picture shows.
    void FollowCursor();
    // The commands are unavailable without an editor, while playback runs,
    // or while the editor plays or records.
    BOOL IsUnavailable() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    // The marker edit dialog; TRUE on OK.
    virtual BOOL AskMarker(MarkerEditRequest& request, CWnd* owner);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnSelect();
    afx_msg void OnGoTo();
    afx_msg void OnPictureToggle();
    afx_msg void OnListItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditOrDelete(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSelect(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePictureToggle(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    BOOL ConfirmDelete();
    void ClampSplitRate(int height);
    void LayOutListAndPicture();
    void EditOne(int row);
    void EditSeveral(const std::vector<int>& rows);
    std::vector<int> SelectedMarkerRows() const;
    BOOL DsdEditorActive() const;

    CButton m_add, m_edit, m_delete, m_select, m_pictureToggle;
    CQVTMarkerListCtrl m_list;
    CQVTMultiImageFormatStatic m_picture;
    CFont* m_font = nullptr;
    CFont m_ownFont;
    BOOL m_pictureShown = FALSE;
    double m_splitRate = 0.6;
    BOOL m_dragging = FALSE;
    BOOL m_hover = FALSE;
    BOOL m_idleTaskAdded = FALSE;
};

// The frame's marker list bound to the editor (or none), when its window exists.
void AttachMarkerListToEditor(CQVTEditorBarLink* editor);
// The frame's marker list rebuilt, when its window exists.
void RefreshMarkerList();
// The frame's marker list control, null without one.
CQVTMarkerListCtrl* GetMarkerListCtrl();
