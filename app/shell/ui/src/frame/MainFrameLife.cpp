// The main frame's life after creation: first paint, timers and menu loops,
// close requests, teardown and layout.
#include "shellui/MainFrame.h"
#include "midi/SongContainer.h"

#include "FrameFolders.h"

#include "resource_frame.h"
#include "shellui/AppObject.h"
#include "shellui/MdiChildBase.h"
#include "shellui/StatusPanes.h"
#include "shellui/BeatSetBar.h"
#include "shellui/UndoHistoryBar.h"
#include "shellui/MarkerListBar.h"
#include "shellui/ExplorerBar.h"
#include "playback/FileUseRegistry.h"
#include "playback/WaveOperationController.h"
#include "shellui/FrameServices.h"
#include "shellui/FrameWindows.h"
#include "shellui/CutPasteCrossfadeWindow.h"
#include "shellui/TransportPanel.h"
#include "shellui/WaveEditor.h"
#include "document/PeakBuildThread.h"
#include "win32/power.h"

void CQVTMDIFrame::OnPaint()
{
    CPaintDC dc(this);
    if (m_bFirstPaint) {
        m_bFirstPaint = 0;
        CreateMixerWindow();
        SetActiveWindow();
    }
}

void CQVTMDIFrame::CreateMixerWindow()
{
    CString title;
    title.LoadString(IDS_MIXER_TITLE);
    CQVTAudioChMixer60* mixer = MakeMixerWindow();
    if (!mixer->Create(this, nullptr, title.GetString(), WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 0, 0))) {
        delete mixer;
        return;
    }
    mixer->ShowWindow(SW_HIDE);
    m_pMixer = mixer;
}

void CQVTMDIFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (!IsCdBurnInProgress()) {
        if (nIDEvent == kMainFrameStatusTimer) {
            RefreshStatusPanes();
            // A driver that changed its buffers waits for the rebuild here.
            if (CWaveOperationController* controller = AppAudioController())
                controller->ServiceAsioReset();
        }
        else if (m_nMenuLoopTimer != 0 && nIDEvent == m_nMenuLoopTimer)
            RunIdleTasksWhilePlayerBusy();
    }
    CMDIFrameWnd::OnTimer(nIDEvent);
}

void CQVTMDIFrame::OnEnterMenuLoop(BOOL)
{
    if (m_nMenuLoopTimer == 0)
        m_nMenuLoopTimer = SetTimer(kMainFrameMenuLoopTimer, 250);
}

void CQVTMDIFrame::OnExitMenuLoop(BOOL bIsTrackPopupMenu)
{
    if (m_nMenuLoopTimer != 0) {
        KillTimer(m_nMenuLoopTimer);
        m_nMenuLoopTimer = 0;
    }
    CMDIFrameWnd::OnExitMenuLoop(bIsTrackPopupMenu);
}

void CQVTMDIFrame::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    RunIdleTasksWhilePlayerBusy();
    CMDIFrameWnd::OnEnterIdle(nWhy, pWho);
}

void CQVTMDIFrame::RefreshStatusPanes()
{
    RefreshMainStatusPanes();
}

LRESULT CQVTMDIFrame::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    return HandleSetMessageString(this, wParam, lParam);
}

void CQVTMDIFrame::OnClose()
{
    if (!CanQuitNow())
        return;
    if (!CloseAllChildren())
        return;
    // The saved layout always has the beat bar hidden.
    if (m_beatBar->m_hWnd && m_beatBar->IsVisible())
        ShowControlBar(m_beatBar.get(), FALSE, FALSE);
    CSizingControlBar::GlobalSaveState(this, "General");
    SaveBarState("General");
    CMDIFrameWnd::OnClose();
}

namespace {

// The lowest unowned child of the MDI client at or above the window, going up.
HWND LowestUnownedChildFrom(HWND child)
{
    for (HWND h = child; h; h = ::GetWindow(h, GW_HWNDPREV))
        if (::GetWindow(h, GW_OWNER) == nullptr)
            return h;
    return nullptr;
}

HWND BottomChild(HWND mdiClient)
{
    HWND first = mdiClient ? ::GetWindow(mdiClient, GW_CHILD) : nullptr;
    return first ? ::GetWindow(first, GW_HWNDLAST) : nullptr;
}

} // namespace

BOOL CQVTMDIFrame::CloseAllChildren()
{
    while (HWND h = LowestUnownedChildFrom(BottomChild(m_hWndMDIClient))) {
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (auto* child = dynamic_cast<CQVTMDIChildWindow*>(wnd); child && !child->CanCloseWindow())
            return FALSE;
        if (auto* mdiChild = dynamic_cast<CMDIChildWnd*>(wnd))
            mdiChild->MDIDestroy();
        else
            ::DestroyWindow(h);
    }
    return TRUE;
}

std::vector<HWND> CQVTMDIFrame::UnownedChildrenBottomUp() const
{
    std::vector<HWND> children;
    for (HWND h = LowestUnownedChildFrom(BottomChild(m_hWndMDIClient)); h;
         h = LowestUnownedChildFrom(::GetWindow(h, GW_HWNDPREV)))
        children.push_back(h);
    return children;
}

BOOL CQVTMDIFrame::PrepareToClose()
{
    return CanCloseAllWaveEditors();
}

CQVTWaveEditMan* CQVTMDIFrame::FindBottomWaveEditor() const
{
    return FindPreviousWaveEditorFrom(BottomChild(m_hWndMDIClient));
}

CQVTWaveEditMan* CQVTMDIFrame::FindPreviousWaveEditor(CWnd* child) const
{
    return child && child->m_hWnd ? FindPreviousWaveEditorFrom(::GetWindow(child->m_hWnd, GW_HWNDPREV)) : nullptr;
}

CQVTWaveEditMan* CQVTMDIFrame::FindPreviousWaveEditorFrom(HWND from) const
{
    for (HWND h = LowestUnownedChildFrom(from); h; h = LowestUnownedChildFrom(::GetWindow(h, GW_HWNDPREV)))
        if (CQVTWaveEditMan* editor = AsWaveEditor(CWnd::FromHandlePermanent(h)))
            return editor;
    return nullptr;
}

BOOL CQVTMDIFrame::DestroyWindow()
{
    for (CControlBar* bar : {static_cast<CControlBar*>(m_historyBar.get()),
                             static_cast<CControlBar*>(m_markerListBar.get()),
                             static_cast<CControlBar*>(m_beatBar.get())})
        if (bar->m_hWnd)
            bar->DestroyWindow();
    return CMDIFrameWnd::DestroyWindow();
}

void CQVTMDIFrame::OnDestroy()
{
    ::SetThreadExecutionState(ES_CONTINUOUS);
    KillTimer(kMainFrameStatusTimer);
    if (m_hAccelTable) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
    }
    if (m_pCrossfade) {
        if (m_pCrossfade->m_hWnd)
            m_pCrossfade->DestroyWindow();
        delete m_pCrossfade;
        m_pCrossfade = nullptr;
    }
    // The mixer is an owned window: it goes with the frame and deletes itself.
    m_pMixer = nullptr;
    RegisterMainFrameStatus(nullptr, nullptr);
    SaveFrameFolders();
    CMDIFrameWnd::OnDestroy();
}

void CQVTMDIFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIFrameWnd::OnSize(nType, cx, cy);
    if (m_transportPanel && m_transportPanel->m_hWnd)
        m_transportPanel->Invalidate(FALSE);
}

void CQVTMDIFrame::RecalcLayout(BOOL bNotify)
{
    CMDIFrameWnd::RecalcLayout(bNotify);
    if (m_transportPanel && m_transportPanel->m_hWnd)
        m_transportPanel->Invalidate(FALSE);
}

void CQVTMDIFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (m_transportPanel && m_transportPanel->m_hWnd)
        lpMMI->ptMinTrackSize.x = m_transportPanel->GetBackgroundWidth() + 2 * ::GetSystemMetrics(SM_CXFRAME);
    CMDIFrameWnd::OnGetMinMaxInfo(lpMMI);
}

void CQVTMDIFrame::OnMove(int x, int y)
{
    CMDIFrameWnd::OnMove(x, y);
    if (CQVTWaveEditMan* editor = GetActiveWaveEditor())
        editor->DiscardBackBuffers();
}

HMENU CQVTMDIFrame::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (hMenuBar == nullptr)
        return nullptr;
    for (int i = ::GetMenuItemCount(hMenuBar) - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(hMenuBar, i);
        if (popup == nullptr)
            continue;
        for (int j = 0, n = ::GetMenuItemCount(popup); j < n; ++j) {
            const UINT id = ::GetMenuItemID(popup, j);
            if (id >= 57648 && id <= 57663)
                return popup;
        }
    }
    return nullptr;
}

LRESULT CQVTMDIFrame::OnSpectrumClosed(WPARAM, LPARAM)
{
    m_pSpectrum = nullptr;
    return 0;
}

LRESULT CQVTMDIFrame::OnBringToFront(WPARAM, LPARAM)
{
    BringWindowToTop();
    SetForegroundWindow();
    SetFocus();
    return 0;
}

LRESULT CQVTMDIFrame::OnPeakBuilt(WPARAM wParam, LPARAM)
{
    if (!m_peakWorker)
        return 0;
    const int id = static_cast<int>(wParam);
    char path[MAX_PATH];
    if (m_peakWorker->GetFinishedPath(id, path, sizeof path)) {
        if (m_pSongContainer)
            m_pSongContainer->UpdateAudioEventPeaks(path, true, true, false);
        if (CQVTMDIApp* app = GetQvtApp(); app && app->GetFileUseRegistry())
            app->GetFileUseRegistry()->SetNumber(path, 0);
    }
    m_peakWorker->RemoveRequest(id);
    return 0;
}
