#include "shellui/MarkerListBar.h"

#include "shellui/ResourceText.h"

#include "shell/IdleTaskList.h"
#include "shell/SettingsStore.h"
#include "shellui/AppObject.h"
#include "shellui/DialogBases.h"
#include "shellui/MainFrame.h"
#include "shellui/RulerUnits.h"
#include "shellui/TransportKeys.h"
#include "playback/WaveOperationController.h"

#include "resource_bars.h"
#include "resource_frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CQVTMarkerListBar, CSizingControlBar)

BEGIN_MESSAGE_MAP(CQVTMarkerListBar, CSizingControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_COMMAND(CQVTMarkerListBar::kAdd, &CQVTMarkerListBar::OnAdd)
ON_COMMAND(CQVTMarkerListBar::kEdit, &CQVTMarkerListBar::OnEdit)
ON_COMMAND(CQVTMarkerListBar::kDelete, &CQVTMarkerListBar::OnDelete)
ON_COMMAND(CQVTMarkerListBar::kSelect, &CQVTMarkerListBar::OnSelect)
ON_COMMAND(CQVTMarkerListBar::kGoTo, &CQVTMarkerListBar::OnGoTo)
ON_COMMAND(CQVTMarkerListBar::kPictureToggle, &CQVTMarkerListBar::OnPictureToggle)
ON_NOTIFY(LVN_ITEMCHANGED, CQVTMarkerListBar::kList, &CQVTMarkerListBar::OnListItemChanged)
ON_UPDATE_COMMAND_UI(CQVTMarkerListBar::kAdd, &CQVTMarkerListBar::OnUpdateAdd)
ON_UPDATE_COMMAND_UI(CQVTMarkerListBar::kEdit, &CQVTMarkerListBar::OnUpdateEditOrDelete)
ON_UPDATE_COMMAND_UI(CQVTMarkerListBar::kDelete, &CQVTMarkerListBar::OnUpdateEditOrDelete)
ON_UPDATE_COMMAND_UI(CQVTMarkerListBar::kSelect, &CQVTMarkerListBar::OnUpdateSelect)
ON_UPDATE_COMMAND_UI(CQVTMarkerListBar::kPictureToggle, &CQVTMarkerListBar::OnUpdatePictureToggle)
END_MESSAGE_MAP()

namespace {

constexpr char kSection[] = "Markerlist_Setting";
constexpr UINT kAddHelpContext = 272;

BOOL IsPlaybackRunning()
{
    const CWaveOperationController* controller = AppAudioController();
    return controller && controller->GetOutputOperation() != nullptr;
}

void FollowCursorTask(void* bar)
{
    static_cast<CQVTMarkerListBar*>(bar)->FollowCursor();
}

CWnd* MainFrameOr(CWnd* fallback)
{
    CWnd* frame = GetMainFrame();
    return frame ? frame : fallback;
}

} // namespace

CQVTMarkerListBar::CQVTMarkerListBar()
{
    m_pictureShown = ReadIntSetting(kSection, "MarklistPictureDsp", 0, kSettingsFileName, TRUE) != 0;
    m_splitRate =
        std::atof(ReadStringSettingCString(kSection, "MarklistSplitRate", "0.600000", kSettingsFileName, TRUE).c_str());
}

CQVTMarkerListBar::~CQVTMarkerListBar() = default;

BOOL CQVTMarkerListBar::CreateBar(CWnd* frame)
{
    m_szMinHorz = m_szMinVert = m_szMinFloat = CSize(327, 200);
    return Create(LoadResourceText(IDS_MARKER_LIST_TITLE).c_str(), frame, CSize(327, 320), TRUE, MarkerListBarId,
                  WS_CHILD | CBRS_TOP);
}

int CQVTMarkerListBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSizingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    const DWORD button = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    const struct {
        CButton* button;
        UINT text;
        UINT id;
    } buttons[] = {
        {&m_add, IDS_MARKER_ADD, kAdd},
        {&m_edit, IDS_MARKER_EDIT, kEdit},
        {&m_delete, IDS_MARKER_DELETE, kDelete},
        {&m_select, IDS_MARKER_SELECT, kSelect},
        {&m_pictureToggle, static_cast<UINT>(m_pictureShown ? IDS_MARKER_PIC_OFF : IDS_MARKER_PIC_ON), kPictureToggle},
    };
    for (const auto& b : buttons)
        if (!b.button->Create(LoadResourceText(b.text).c_str(), button, CRect(0, 0, 10, 10), this, b.id))
            return -1;
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS |
                           LVS_NOSORTHEADER,
                       CRect(0, 0, 10, 10), this, kList))
        return -1;
    if (!m_picture.Create("", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, kPicture))
        return -1;
    m_font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    if (!m_font) {
        if (!m_ownFont.CreatePointFont(80, "MS Sans Serif"))
            return -1;
        m_font = &m_ownFont;
    }
    for (CWnd* control : {static_cast<CWnd*>(&m_add), static_cast<CWnd*>(&m_edit), static_cast<CWnd*>(&m_delete),
                          static_cast<CWnd*>(&m_select), static_cast<CWnd*>(&m_pictureToggle),
                          static_cast<CWnd*>(&m_list), static_cast<CWnd*>(&m_picture)})
        control->SetFont(m_font);
    if (CQVTMDIApp* app = GetQvtApp(); app && app->GetIdleTaskList())
        m_idleTaskAdded = app->GetIdleTaskList()->AddCallback(FollowCursorTask, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    UpdatePicture();
    return 0;
}

void CQVTMarkerListBar::OnDestroy()
{
    if (CQVTMDIApp* app = GetQvtApp(); m_idleTaskAdded && app && app->GetIdleTaskList())
        app->GetIdleTaskList()->RemoveCallback(FollowCursorTask, this);
    m_idleTaskAdded = FALSE;
    WriteIntSetting(kSection, "MarklistPictureDsp", m_pictureShown ? 1 : 0, kSettingsFileName, TRUE);
    char rate[64];
    std::snprintf(rate, sizeof rate, "%f", m_splitRate);
    WriteStringSetting(kSection, "MarklistSplitRate", rate, kSettingsFileName, TRUE);
    CSizingControlBar::OnDestroy();
}

double ClampMarkerSplitRate(double rate, int height)
{
    if (height <= 0)
        return rate;
    return std::min(std::max(rate, 81.0 / height), (height - 40.0) / height);
}

void CQVTMarkerListBar::ClampSplitRate(int height)
{
    m_splitRate = ClampMarkerSplitRate(m_splitRate, height);
}

void CQVTMarkerListBar::LayOutListAndPicture()
{
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    ClampSplitRate(height);
    const int split = static_cast<int>(height * m_splitRate);
    const int listBottom = m_pictureShown ? split : height;
    m_list.MoveWindow(5, 25, width - 10, listBottom - 5 - 25);
    if (m_pictureShown) {
        m_picture.MoveWindow(6, split + 10, width - 12, height - 6 - (split + 10));
        Invalidate();
    } else {
        m_picture.MoveWindow(0, 0, 0, 0);
    }
}

void CQVTMarkerListBar::OnSize(UINT nType, int cx, int cy)
{
    CSizingControlBar::OnSize(nType, cx, cy);
    if (!m_list.m_hWnd)
        return;
    const struct {
        CButton* button;
        int x;
        int width;
    } buttons[] = {{&m_add, 5, 54}, {&m_edit, 64, 54}, {&m_delete, 123, 54}, {&m_select, 182, 62},
                   {&m_pictureToggle, 249, 62}};
    for (const auto& b : buttons)
        b.button->MoveWindow(b.x, 0, b.width, 21);
    LayOutListAndPicture();
}

void CQVTMarkerListBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pictureShown && m_hover) {
        m_dragging = TRUE;
        SetCapture();
        return;
    }
    CSizingControlBar::OnLButtonDown(nFlags, point);
}

void CQVTMarkerListBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const int height = client.Height();
    if (m_dragging && height > 0) {
        m_splitRate = static_cast<double>(point.y) / height;
        LayOutListAndPicture();
        return;
    }
    const int split = static_cast<int>(height * m_splitRate);
    m_hover = m_pictureShown && point.y >= split && point.y <= split + 5;
    if (m_hover)
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
    CSizingControlBar::OnMouseMove(nFlags, point);
}

void CQVTMarkerListBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_dragging) {
        m_dragging = FALSE;
        ::ReleaseCapture();
        m_hover = FALSE;
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    CSizingControlBar::OnLButtonUp(nFlags, point);
}

void CQVTMarkerListBar::RefreshRowsKeepingSelection()
{
    if (m_list.m_hWnd)
        m_list.RebuildKeepingSelection();
}

void CQVTMarkerListBar::AttachEditor(CQVTEditorBarLink* editor)
{
    if (!m_list.m_hWnd)
        return;
    const BOOL hadEditor = m_list.GetEditor() != nullptr;
    m_list.SetEditor(editor);
    if (editor) {
        m_list.SetTimeDisplay(!HorizontalRulerUnit.samples);
        m_list.SetBeatDisplay(HorizontalRulerUnit.beats);
        m_list.Rebuild(hadEditor ? 1 : 0);
    } else {
        m_list.Rebuild(2);
    }
    m_picture.ClearImage();
    FollowCursor();
}

BOOL CQVTMarkerListBar::IsUnavailable() const
{
    const CQVTEditorBarLink* editor = m_list.GetEditor();
    return !editor || IsPlaybackRunning() || editor->IsPlaying() || editor->IsRecording();
}

BOOL CQVTMarkerListBar::DsdEditorActive() const
{
    const CQVTEditorBarLink* editor = m_list.GetEditor();
    return editor && editor->IsDsdDocument();
}

std::vector<int> CQVTMarkerListBar::SelectedMarkerRows() const
{
    std::vector<int> rows = m_list.GetSelectedRows();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int row) { return !m_list.IsMarkerRow(row); }),
               rows.end());
    return rows;
}

void CQVTMarkerListBar::UpdatePicture()
{
    if (!m_pictureShown) {
        m_picture.ClearImage();
        return;
    }
    CQVTEditorBarLink* editor = m_list.GetEditor();
    if (editor) {
        const std::vector<int> rows = m_list.GetSelectedRows();
        const MarkInfoAry* markers = editor->GetMarkers();
        const MarkInfo* marker =
            rows.size() == 1 && m_list.IsMarkerRow(rows[0]) && markers ? markers->At(rows[0] - 1) : nullptr;
        std::size_t size = 0;
        const unsigned char* data = marker ? marker->picture.GetData(&size) : nullptr;
        if (data && size > 0)
            m_picture.SetImageData(data, size);
        else
            m_picture.ClearImage();
    }
    Invalidate();
}

void CQVTMarkerListBar::FollowCursor()
{
    CQVTEditorBarLink* editor = m_list.GetEditor();
    if (!m_pictureShown || !IsPlayerBusy() || !editor || !m_list.m_hWnd)
        return;
    const MarkInfoAry* markers = editor->GetMarkers();
    if (!markers)
        return;
    const LONGLONG cursor = editor->GetCursorFrame();
    int before = 0;
    for (int i = 0; i < markers->GetCount(); ++i)
        before += markers->At(i)->position <= cursor;
    const std::vector<int> rows = m_list.GetSelectedRows();
    const int selected = rows.size() == 1 ? rows[0] : -1;
    if (selected != before) {
        m_list.SelectMarkerItem(before - 1);
        m_list.Invalidate();
    }
}

BOOL CQVTMarkerListBar::AskMarker(MarkerEditRequest& request, CWnd* owner)
{
    return RunMarkerEditDialog(request, owner);
}

BOOL CQVTMarkerListBar::ConfirmDelete()
{
    return AfxMessageBox(IDS_MARKER_DELETE_ASK, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void CQVTMarkerListBar::OnAdd()
{
    CQVTEditorBarLink* editor = m_list.GetEditor();
    MarkInfoAry* markers = editor ? editor->GetMarkers() : nullptr;
    if (!markers)
        return;
    MarkerEditRequest request;
    request.captionId = IDS_MARKER_ADD_CAPTION;
    request.helpContext = kAddHelpContext;
    request.marker.position = editor->GetCursorFrame();
    request.documentLength = editor->GetLength();
    request.sampleRate = editor->GetSampleRate();
    if (!AskMarker(request, MainFrameOr(this)))
        return;
    const MarkInfo& m = request.marker;
    const int index = markers->Add(m.position, m.name, m.type, MARKSTATE_NORMAL, m.firstText, m.secondText, &m.picture);
    if (index < 0) {
        ShowMessageBox(this, IDS_MARKER_ALREADY_THERE, 0, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_list.SetMarkerItem(index, m);
    editor->RedrawWaveform();
    editor->SetModifiedFlag();
    UpdatePicture();
}

void CQVTMarkerListBar::OnEdit()
{
    if (!m_list.GetEditor() || !m_list.GetEditor()->GetMarkers())
        return;
    const std::vector<int> rows = SelectedMarkerRows();
    if (rows.empty()) {
        ShowMessageBox(this, IDS_MARKER_NONE_SELECTED, 0, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (rows.size() == 1)
        EditOne(rows[0]);
    else
        EditSeveral(rows);
}

void CQVTMarkerListBar::EditOne(int row)
{
    CQVTEditorBarLink* editor = m_list.GetEditor();
    MarkInfoAry* markers = editor->GetMarkers();
    int index = row - 1;
    MarkerEditRequest request;
    request.captionId = IDS_MARKER_EDIT_CAPTION;
    if (!markers->GetAt(index, &request.marker))
        return;
    const MarkInfo before = request.marker;
    request.documentLength = editor->GetLength();
    request.sampleRate = editor->GetSampleRate();
    if (!AskMarker(request, MainFrameOr(this)))
        return;
    const MarkInfo& after = request.marker;
    if (after.position == before.position) {
        markers->SetName(index, after.name);
        markers->SetPicture(index, after.picture);
        markers->SetTexts(index, after.firstText.c_str(), after.secondText.c_str());
        m_list.SetItemName(row, after.name.c_str());
        if (after.type == before.type) {
            editor->SetModifiedFlag();
            UpdatePicture();
            return;
        }
        markers->SetType(index, after.type);
        m_list.SetItemKind(row, after.type);
    } else {
        // Another marker at the new position: replacing would drop this one.
        if (markers->FindInsertIndex(after.position, true) < 0) {
            ShowMessageBox(this, IDS_MARKER_ALREADY_THERE, 0, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (!markers->Replace(&index, after))
            return;
        m_list.Rebuild(1);
        m_list.SelectRow(index + 1);
    }
    editor->RedrawWaveform();
    editor->SetModifiedFlag();
    UpdatePicture();
}

void CQVTMarkerListBar::EditSeveral(const std::vector<int>& rows)
{
    CQVTEditorBarLink* editor = m_list.GetEditor();
    MarkInfoAry* markers = editor->GetMarkers();
    MarkerEditRequest request;
    request.captionId = IDS_MARKER_EDIT_CAPTION;
    request.multiMarker = TRUE;
    if (!markers->GetAt(rows[0] - 1, &request.marker))
        return;
    request.documentLength = editor->GetLength();
    request.sampleRate = editor->GetSampleRate();
    if (!AskMarker(request, this))
        return;
    const MarkInfo& chosen = request.marker;
    for (int row : rows) {
        markers->SetType(row - 1, chosen.type);
        markers->SetPicture(row - 1, chosen.picture);
        markers->SetTexts(row - 1, chosen.firstText.c_str(), chosen.secondText.c_str());
        m_list.SetItemKind(row, chosen.type);
    }
    editor->RedrawWaveform();
    editor->SetModifiedFlag();
}

void CQVTMarkerListBar::OnDelete()
{
    CQVTEditorBarLink* editor = m_list.GetEditor();
    MarkInfoAry* markers = editor ? editor->GetMarkers() : nullptr;
    if (!markers)
        return;
    const std::vector<int> rows = m_list.GetSelectedRows();
    if (rows.empty()) {
        ShowMessageBox(this, IDS_MARKER_NONE_SELECTED, 0, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!ConfirmDelete())
        return;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (!m_list.IsMarkerRow(*it))
            continue;
        markers->RemoveAt(*it - 1);
        m_list.DeleteRow(*it);
        editor->SetModifiedFlag();
    }
    editor->RedrawWaveform();
    SetFocus();
}

void CQVTMarkerListBar::OnSelect()
{
    CQVTEditorBarLink* editor = m_list.GetEditor();
    MarkInfoAry* markers = editor ? editor->GetMarkers() : nullptr;
    if (!markers)
        return;
    const std::vector<int> rows = m_list.GetSelectedRows();
    if (rows.size() < 2 || rows.front() == rows.back()) {
        ShowMessageBox(this, IDS_MARKER_SELECT_MORE, 0, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const auto positionOf = [&](int row, LONGLONG outside) {
        const MarkInfo* marker = m_list.IsMarkerRow(row) ? markers->At(row - 1) : nullptr;
        return marker ? marker->position : outside;
    };
    const LONGLONG length = editor->GetLength();
    const LONGLONG start = std::min(m_list.IsStartRow(rows.front()) ? 0 : positionOf(rows.front(), 0), length);
    const LONGLONG end =
        std::min(m_list.IsEndRow(rows.back()) ? INT64_MAX : positionOf(rows.back(), INT64_MAX), length);
    if (start != end)
        editor->SetSelection(start, end);
    SetFocus();
}

void CQVTMarkerListBar::OnGoTo()
{
    CQVTEditorBarLink* editor = m_list.GetEditor();
    const std::vector<int> rows = m_list.GetSelectedRows();
    if (rows.size() != 1 || !editor || editor->HasSelection() || IsPlaybackRunning() || editor->IsRecording())
        return;
    const int row = rows[0];
    const BOOL wasPlaying = editor->IsPlaying();
    if (wasPlaying)
        editor->OnStop();
    if (m_list.IsStartRow(row)) {
        editor->GoToStart();
    } else if (m_list.IsEndRow(row)) {
        editor->OnGoToEnd();
    } else if (const MarkInfoAry* markers = editor->GetMarkers()) {
        if (const MarkInfo* marker = markers->At(row - 1))
            editor->SetCursorIfNoSelection(marker->position);
    }
    if (wasPlaying)
        editor->OnPlay();
}

void CQVTMarkerListBar::OnPictureToggle()
{
    m_pictureShown = !m_pictureShown;
    m_pictureToggle.SetWindowText(LoadResourceText(m_pictureShown ? IDS_MARKER_PIC_OFF : IDS_MARKER_PIC_ON).c_str());
    LayOutListAndPicture();
    UpdatePicture();
}

void CQVTMarkerListBar::OnListItemChanged(NMHDR*, LRESULT* pResult)
{
    UpdatePicture();
    *pResult = 0;
}

void CQVTMarkerListBar::OnUpdateAdd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!DsdEditorActive() && !IsUnavailable());
}

void CQVTMarkerListBar::OnUpdateEditOrDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!DsdEditorActive() && !IsUnavailable() && !SelectedMarkerRows().empty());
}

void CQVTMarkerListBar::OnUpdateSelect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!DsdEditorActive() && !IsUnavailable() && m_list.m_hWnd && m_list.GetSelectedCount() >= 2);
}

void CQVTMarkerListBar::OnUpdatePictureToggle(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CQVTMarkerListBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CSizingControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    UpdateDialogControls(this, FALSE);
}

BOOL CQVTMarkerListBar::PreTranslateMessage(MSG* pMsg)
{
    const bool key = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYDOWN ||
                     pMsg->message == WM_SYSKEYUP;
    CQVTEditorBarLink* editor = m_list.GetEditor();
    if (key && editor && editor->GetEditWindow() && IsTransportShortcutKeyMessage(pMsg)) {
        editor->GetEditWindow()->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CSizingControlBar::PreTranslateMessage(pMsg);
}

namespace {

CQVTMarkerListBar* FrameMarkerListBar()
{
    CQVTMDIFrame* frame = GetMainFrame();
    CQVTMarkerListBar* bar = frame ? frame->GetMarkerListBar() : nullptr;
    return bar && bar->m_hWnd ? bar : nullptr;
}

} // namespace

void AttachMarkerListToEditor(CQVTEditorBarLink* editor)
{
    if (CQVTMarkerListBar* bar = FrameMarkerListBar())
        bar->AttachEditor(editor);
}

void RefreshMarkerList()
{
    if (CQVTMarkerListBar* bar = FrameMarkerListBar())
        bar->GetList().Rebuild(1);
}

CQVTMarkerListCtrl* GetMarkerListCtrl()
{
    CQVTMarkerListBar* bar = FrameMarkerListBar();
    return bar ? &bar->GetList() : nullptr;
}
