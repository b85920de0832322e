// How commands and messages reach the main frame: its message map, the
// routing of commands through the marker list and the active child, the
// keys of plug-in editors, and the frame's private and system messages.
#include "shellui/MainFrame.h"

#include "midi/SongContainer.h"

#include "document/PeakBuildThread.h"
#include "resource_mainframe.h"
#include "resource_pod_import.h"
#include "shell/HandOver.h"
#include "shell/SystemProbes.h"
#include "shellui/AppObject.h"
#include "shellui/OperationProgress.h"
#include "shellui/ProgressRouter.h"
#include "shellui/StatusPanes.h"
#include "shellui/MarkerListBar.h"
#include "shellui/ExplorerBar.h"
#include "shellui/FrameDialogs.h"
#include "shellui/FrameWindows.h"
#include "shellui/PluginHost.h"
#include "playback/WaveOperationController.h"
#include "pluginhost/HostCallbacks.h"
#include "resource_pluginhost_ui.h"

#include <memory>

BEGIN_MESSAGE_MAP(CQVTMDIFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_MOVE()
ON_WM_GETMINMAXINFO()
ON_WM_ENTERMENULOOP()
ON_WM_EXITMENULOOP()
ON_WM_ENTERIDLE()
ON_WM_DRAWITEM()
ON_WM_SHOWWINDOW()
ON_WM_SYSCOMMAND()
ON_WM_INITMENUPOPUP()
ON_MESSAGE(WM_DROPFILES, &CQVTMDIFrame::OnDropFiles)
ON_MESSAGE(WM_QA_SPECTRUM_CLOSED, &CQVTMDIFrame::OnSpectrumClosed)
ON_MESSAGE(WM_SETMESSAGESTRING, &CQVTMDIFrame::OnSetMessageString)
ON_MESSAGE(WM_COMMANDHELP, &CQVTMDIFrame::OnCommandHelp)
ON_MESSAGE(WM_WININICHANGE, &CQVTMDIFrame::OnWinIniChange)
ON_MESSAGE(WM_DEVMODECHANGE, &CQVTMDIFrame::OnDevModeChange)
ON_MESSAGE(WM_PALETTECHANGED, &CQVTMDIFrame::OnPaletteChanged)
ON_MESSAGE(WM_QUERYNEWPALETTE, &CQVTMDIFrame::OnQueryNewPalette)
ON_MESSAGE(WM_QA_FOCUS_ACTIVE_CHILD, &CQVTMDIFrame::OnFocusActiveChild)
ON_MESSAGE(WM_QA_OPERATION_END, &CQVTMDIFrame::OnOperationEnd)
ON_MESSAGE(WM_QA_PEAK_BUILT, &CQVTMDIFrame::OnPeakBuilt)
ON_MESSAGE(WM_QA_OPERATION_PROGRESS, &CQVTMDIFrame::OnOperationProgress)
ON_MESSAGE(WM_QA_BRING_TO_FRONT, &CQVTMDIFrame::OnBringToFront)
ON_MESSAGE(WM_QA_OPEN_HANDED_OVER, &CQVTMDIFrame::OnOpenHandedOver)
ON_MESSAGE(kPluginLostMessage, &CQVTMDIFrame::OnPluginLost)
ON_MESSAGE(0x803, &CQVTMDIFrame::OnIgnoredMessage)
ON_MESSAGE(0x841, &CQVTMDIFrame::OnIgnoredMessage)
ON_MESSAGE(0x843, &CQVTMDIFrame::OnIgnoredMessage)
ON_MESSAGE(WM_DISPLAYCHANGE, &CQVTMDIFrame::OnIgnoredMessage)

ON_COMMAND(kHandOverCommand, &CQVTMDIFrame::OnHandOver)
ON_UPDATE_COMMAND_UI(kHandOverCommand, &CQVTMDIFrame::OnUpdateAlways)
ON_COMMAND(IDM_FILE_NEW, &CQVTMDIFrame::OnFileNew)
ON_UPDATE_COMMAND_UI(IDM_FILE_NEW, &CQVTMDIFrame::OnUpdateWhenAudioIdle)
ON_COMMAND(IDM_FILE_OPEN, &CQVTMDIFrame::OnFileOpen)
ON_UPDATE_COMMAND_UI(IDM_FILE_OPEN, &CQVTMDIFrame::OnUpdateWhenAudioIdle)
ON_COMMAND(IDM_FILE_CLOSE, &CQVTMDIFrame::OnFileClose)
ON_UPDATE_COMMAND_UI(IDM_FILE_CLOSE, &CQVTMDIFrame::OnUpdateFileClose)
ON_COMMAND(IDM_FILE_IMPORT_MIDI, &CQVTMDIFrame::OnFileImportMidi)
ON_UPDATE_COMMAND_UI(IDM_FILE_IMPORT_MIDI, &CQVTMDIFrame::OnUpdateWhenAudioIdle)
ON_COMMAND(IDM_PLAY_TIMER_RECORDING, &CQVTMDIFrame::OnAutoStartStopRecording)
ON_UPDATE_COMMAND_UI(IDM_PLAY_TIMER_RECORDING, &CQVTMDIFrame::OnUpdateWhenAudioIdle)
ON_UPDATE_COMMAND_UI(IDM_APP_EXIT, &CQVTMDIFrame::OnUpdateAppExit)

ON_COMMAND(IDM_VIEW_PERCENT, &CQVTMDIFrame::OnRulerPercent)
ON_COMMAND(IDM_VIEW_DECIBEL, &CQVTMDIFrame::OnRulerDecibel)
ON_COMMAND(IDM_VIEW_TIME, &CQVTMDIFrame::OnRulerTime)
ON_COMMAND(IDM_VIEW_SAMPLE, &CQVTMDIFrame::OnRulerSample)
ON_COMMAND(IDM_VIEW_BEAT, &CQVTMDIFrame::OnRulerBeat)
ON_UPDATE_COMMAND_UI_RANGE(IDM_VIEW_DECIBEL, IDM_VIEW_TIME, &CQVTMDIFrame::OnUpdateRulerUnit)
ON_COMMAND(IDM_VIEW_NEXT_RULER_UNIT, &CQVTMDIFrame::OnNextRulerUnit)
ON_UPDATE_COMMAND_UI(IDM_VIEW_NEXT_RULER_UNIT, &CQVTMDIFrame::OnUpdateAlways)
ON_COMMAND_RANGE(IDM_VIEW_MAIN_TOOL, IDM_VIEW_MARKER_TOOL, &CQVTMDIFrame::OnToggleBar)
ON_UPDATE_COMMAND_UI_RANGE(IDM_VIEW_MAIN_TOOL, IDM_VIEW_MARKER_TOOL, &CQVTMDIFrame::OnUpdateBarToggle)
ON_COMMAND_RANGE(IDM_VIEW_BEAT_SETTINGS, IDM_VIEW_BEAT_SETTINGS, &CQVTMDIFrame::OnToggleBar)
ON_UPDATE_COMMAND_UI(IDM_VIEW_BEAT_SETTINGS, &CQVTMDIFrame::OnUpdateBarToggle)
ON_COMMAND_RANGE(IDM_EDIT_UNDO_HISTORY, IDM_EDIT_UNDO_HISTORY, &CQVTMDIFrame::OnToggleBar)
ON_UPDATE_COMMAND_UI(IDM_EDIT_UNDO_HISTORY, &CQVTMDIFrame::OnUpdateBarToggle)
ON_COMMAND_RANGE(IDM_MARKER_LIST, IDM_MARKER_LIST, &CQVTMDIFrame::OnToggleBar)
ON_UPDATE_COMMAND_UI(IDM_MARKER_LIST, &CQVTMDIFrame::OnUpdateBarToggle)
ON_COMMAND(IDM_VIEW_MEDIA_BROWSER, &CQVTMDIFrame::OnViewMediaBrowser)
ON_UPDATE_COMMAND_UI(IDM_VIEW_MEDIA_BROWSER, &CQVTMDIFrame::OnUpdateBarToggle)
ON_COMMAND(IDM_VIEW_MIXER, &CQVTMDIFrame::OnViewMixer)
ON_UPDATE_COMMAND_UI(IDM_VIEW_MIXER, &CQVTMDIFrame::OnUpdateViewMixer)

ON_COMMAND(IDM_TOOL_PLAYLIST, &CQVTMDIFrame::OnToolPlaylist)
ON_UPDATE_COMMAND_UI(IDM_TOOL_PLAYLIST, &CQVTMDIFrame::OnUpdateToolPlaylist)
ON_COMMAND(IDM_TOOL_CD_IMPORT, &CQVTMDIFrame::OnToolCdImport)
ON_UPDATE_COMMAND_UI(IDM_TOOL_CD_IMPORT, &CQVTMDIFrame::OnUpdateToolCdImport)
ON_COMMAND(IDM_TOOL_POD_IMPORT, &CQVTMDIFrame::OnToolPodImport)
ON_UPDATE_COMMAND_UI(IDM_TOOL_POD_IMPORT, &CQVTMDIFrame::OnUpdateToolPodImport)
ON_COMMAND(IDM_TOOL_BATCH, &CQVTMDIFrame::OnToolBatch)
ON_UPDATE_COMMAND_UI(IDM_TOOL_BATCH, &CQVTMDIFrame::OnUpdateToolBatch)
ON_COMMAND(IDM_TOOL_SPECTRUM, &CQVTMDIFrame::OnToolSpectrum)
ON_UPDATE_COMMAND_UI(IDM_TOOL_SPECTRUM, &CQVTMDIFrame::OnUpdateToolSpectrum)
ON_COMMAND(IDM_TOOL_TRANSPORT, &CQVTMDIFrame::OnToolTransportPanel)
ON_UPDATE_COMMAND_UI(IDM_TOOL_TRANSPORT, &CQVTMDIFrame::OnUpdateBarToggle)

ON_COMMAND(IDM_SETTINGS_DEVICE, &CQVTMDIFrame::OnSettingsDevices)
ON_UPDATE_COMMAND_UI(IDM_SETTINGS_DEVICE, &CQVTMDIFrame::OnUpdateWhenAudioIdle)
ON_COMMAND(IDM_SETTINGS_DEVICE_INFO, &CQVTMDIFrame::OnSettingsDeviceInfo)
ON_UPDATE_COMMAND_UI(IDM_SETTINGS_DEVICE_INFO, &CQVTMDIFrame::OnUpdateWhenAudioIdle)
ON_COMMAND(IDM_SETTINGS_COLOR, &CQVTMDIFrame::OnSettingsColours)
ON_UPDATE_COMMAND_UI(IDM_SETTINGS_COLOR, &CQVTMDIFrame::OnUpdateWhenAudioIdle)
ON_COMMAND(IDM_SETTINGS_SHORTCUTS, &CQVTMDIFrame::OnSettingsShortcuts)
ON_UPDATE_COMMAND_UI(IDM_SETTINGS_SHORTCUTS, &CQVTMDIFrame::OnUpdateWhenAudioIdle)
ON_COMMAND(IDM_SETTINGS_OPTIONS, &CQVTMDIFrame::OnSettingsOptions)
ON_UPDATE_COMMAND_UI(IDM_SETTINGS_OPTIONS, &CQVTMDIFrame::OnUpdateWhenAudioIdle)
ON_COMMAND(IDM_SETTINGS_PLUGINS, &CQVTMDIFrame::OnSettingsPlugins)
ON_UPDATE_COMMAND_UI(IDM_SETTINGS_PLUGINS, &CQVTMDIFrame::OnUpdateSettingsPlugins)

ON_COMMAND(IDM_WINDOW_CLOSE_ALL, &CQVTMDIFrame::OnWindowCloseAll)
ON_UPDATE_COMMAND_UI(IDM_WINDOW_CLOSE_ALL, &CQVTMDIFrame::OnUpdateWindowCloseAll)
ON_UPDATE_COMMAND_UI(IDM_WEB_UPDATE, &CQVTMDIFrame::OnUpdateNever)
ON_COMMAND(IDM_HELP_PERFORMANCE, &CQVTMDIFrame::OnHelpPerformance)
ON_UPDATE_COMMAND_UI(IDM_HELP_PERFORMANCE, &CQVTMDIFrame::OnUpdateHelpPerformance)
ON_COMMAND(IDM_HELP_MEMORY, &CQVTMDIFrame::OnHelpMemory)
ON_UPDATE_COMMAND_UI(IDM_HELP_MEMORY, &CQVTMDIFrame::OnUpdateAlways)
ON_COMMAND(IDM_HELP_MANUAL, &CQVTMDIFrame::OnHelpManual)
ON_UPDATE_COMMAND_UI(IDM_HELP_MANUAL, &CQVTMDIFrame::OnUpdateAlways)
ON_COMMAND_RANGE(IDM_HELP_FINDER, IDM_HELP_DEFAULT, &CQVTMDIFrame::OnHelpCommand)
ON_UPDATE_COMMAND_UI_RANGE(IDM_HELP_FINDER, IDM_HELP_DEFAULT, &CQVTMDIFrame::OnUpdateAlways)
ON_COMMAND(IDM_HELP_ABOUT, &CQVTMDIFrame::OnHelpAbout)
ON_UPDATE_COMMAND_UI(IDM_HELP_ABOUT, &CQVTMDIFrame::OnUpdateAlways)

ON_COMMAND(IDM_PLAY_SELECTION_START, &CQVTMDIFrame::OnToggleSelectStartPlay)
ON_UPDATE_COMMAND_UI(IDM_PLAY_SELECTION_START, &CQVTMDIFrame::OnUpdateWhenAudioIdle)
ON_COMMAND(IDM_PLAY_STOP_AND_RETURN, &CQVTMDIFrame::OnStopAndReturn)
ON_UPDATE_COMMAND_UI(IDM_PLAY_STOP_AND_RETURN, &CQVTMDIFrame::OnUpdateStopAndReturn)
ON_COMMAND(IDM_BROWSER_OPEN, &CQVTMDIFrame::OnBrowserOpen)
ON_UPDATE_COMMAND_UI(IDM_BROWSER_OPEN, &CQVTMDIFrame::OnUpdateBrowserOpen)
ON_COMMAND(IDM_BROWSER_PLAYBACK, &CQVTMDIFrame::OnBrowserPlayback)
ON_UPDATE_COMMAND_UI(IDM_BROWSER_PLAYBACK, &CQVTMDIFrame::OnUpdateBrowserPlayback)
ON_COMMAND(IDM_BROWSER_REFRESH, &CQVTMDIFrame::OnBrowserRefresh)
ON_UPDATE_COMMAND_UI(IDM_BROWSER_REFRESH, &CQVTMDIFrame::OnUpdateAlways)
ON_COMMAND(IDM_EDIT_CROSSFADE_WINDOW, &CQVTMDIFrame::OnCrossfadeWindow)
ON_UPDATE_COMMAND_UI(IDM_EDIT_CROSSFADE_WINDOW, &CQVTMDIFrame::OnUpdateCrossfadeWindow)
END_MESSAGE_MAP()

namespace {

bool IsKeyboardMessage(UINT message)
{
    return message >= WM_KEYDOWN && message <= 0x0109;
}

// The window or one of its parents is the inner window of a plug-in's editor.
bool IsInsidePluginEditor(HWND target)
{
    if (target == nullptr)
        return false;
    for (HWND h = ::GetParent(target); h; h = ::GetParent(h))
        if (EditorWindowMap::Contains(h))
            return true;
    return false;
}

UINT QueryCancelAutoPlayMessage()
{
    static const UINT message = ::RegisterWindowMessage("QueryCancelAutoPlay");
    return message;
}

} // namespace

BOOL CQVTMDIFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_markerListBar->m_hWnd && m_markerListBar->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CQVTMDIFrame::PreTranslateMessage(MSG* pMsg)
{
    if (IsKeyboardMessage(pMsg->message) && IsInsidePluginEditor(pMsg->hwnd)) {
        CWnd* target = CWnd::FromHandlePermanent(pMsg->hwnd);
        return target ? target->PreTranslateMessage(pMsg) : FALSE;
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

LRESULT CQVTMDIFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_POWERBROADCAST) {
        switch (wParam) {
        case PBT_APMQUERYSUSPEND:
        case PBT_APMQUERYSTANDBY:
        case PBT_APMSUSPEND:
        case PBT_APMSTANDBY: return BROADCAST_QUERY_DENY;
        default: break;
        }
    }
    // AutoPlay of an inserted disc is cancelled while the playlist is active.
    if (message == QueryCancelAutoPlayMessage() && m_pPlaylist && MDIGetActive() == m_pPlaylist)
        return 1;
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

void CQVTMDIFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!DrawStatusProgressItem(static_cast<UINT>(nIDCtl), lpDrawItemStruct))
        CMDIFrameWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

LRESULT CQVTMDIFrame::OnCommandHelp(WPARAM, LPARAM)
{
    const UINT tracked = m_nIDTracking;
    const bool effectItem = tracked != 0 && tracked != AFX_IDS_IDLEMESSAGE && tracked != AFX_IDS_HELPMODEMESSAGE &&
                            tracked >= 38000 && tracked <= 42999;
    if (!effectItem)
        return FALSE;
    // The Effects menu's items have no help page: leave the menu instead.
    SendMessage(WM_CANCELMODE);
    SendMessageToDescendants(WM_CANCELMODE, 0, 0, TRUE, TRUE);
    if (CWnd* top = GetTopLevelParent(); top && top != this) {
        top->SendMessage(WM_CANCELMODE);
        top->SendMessageToDescendants(WM_CANCELMODE, 0, 0, TRUE, TRUE);
    }
    if (HWND capture = ::GetCapture())
        ::SendMessage(capture, WM_CANCELMODE, 0, 0);
    return TRUE;
}

LRESULT CQVTMDIFrame::OnWinIniChange(WPARAM, LPARAM)
{
    if (m_pSongContainer)
        m_pSongContainer->OnSettingChange();
    ProbeVisualTheme();
    return Default();
}

LRESULT CQVTMDIFrame::OnDevModeChange(WPARAM, LPARAM)
{
    if (m_pSongContainer)
        m_pSongContainer->OnSettingChange();
    return Default();
}

void CQVTMDIFrame::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // Shown (by ShowWindow or with its owner) monitors again, hidden stops;
    // the monitoring itself runs only while the transport bar asks for it.
    (void)nStatus;
    if (CWaveOperationController* controller = AppAudioController())
        controller->SetMonitoring(bShow, 0, 0);
    CMDIFrameWnd::OnShowWindow(bShow, nStatus);
}

void CQVTMDIFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    const UINT command = nID & 0xFFF0;
    CWaveOperationController* controller = AppAudioController();
    if (command == SC_MINIMIZE && !IsPlayerBusy() && controller)
        controller->SetMonitoring(FALSE, 0, 0);
    CMDIFrameWnd::OnSysCommand(nID, lParam);
    if ((command == SC_MAXIMIZE || command == SC_RESTORE) && !IsPlayerBusy() && controller)
        controller->SetMonitoring(TRUE, 0, 0);
}

void CQVTMDIFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    // Nested popups are brought up to date with their parent.
    const HMENU menu = pPopupMenu->GetSafeHmenu();
    for (int i = 0, n = ::GetMenuItemCount(menu); i < n; ++i)
        if (HMENU sub = ::GetSubMenu(menu, i))
            SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(i, FALSE));
}

LRESULT CQVTMDIFrame::OnPaletteChanged(WPARAM wParam, LPARAM)
{
    if (reinterpret_cast<HWND>(wParam) == m_hWnd)
        return 0;
    // No skin here carries a palette of its own: the windows only repaint.
    Invalidate(TRUE);
    InvalidateUnownedChildren();
    return 0;
}

LRESULT CQVTMDIFrame::OnQueryNewPalette(WPARAM, LPARAM)
{
    Invalidate(TRUE);
    return InvalidateUnownedChildren() ? TRUE : FALSE;
}

BOOL CQVTMDIFrame::InvalidateUnownedChildren()
{
    const std::vector<HWND> children = UnownedChildrenBottomUp();
    for (HWND h : children)
        ::InvalidateRect(h, nullptr, FALSE);
    return children.empty() ? FALSE : TRUE;
}

LRESULT CQVTMDIFrame::OnFocusActiveChild(WPARAM, LPARAM)
{
    if (CMDIChildWnd* child = MDIGetActive())
        child->SetFocus();
    return 0;
}

LRESULT CQVTMDIFrame::OnOperationEnd(WPARAM wParam, LPARAM lParam)
{
    // A late end message of an earlier operation must not stop the current one.
    if (wParam == 0)
        if (CWaveOperationController* controller = AppAudioController();
            controller && controller->IsCurrentOperation(kOutputSlot, lParam))
            controller->StopOperationAndReport(0, kOutputSlot, nullptr);
    return 0;
}

LRESULT CQVTMDIFrame::OnOperationProgress(WPARAM wParam, LPARAM lParam)
{
    std::unique_ptr<OperationProgressBlock> block(reinterpret_cast<OperationProgressBlock*>(lParam));
    const WORD operation = LOWORD(wParam);
    const WORD phase = HIWORD(wParam);
    CWaveOperationController* controller = AppAudioController();
    if (operation == kProgressMidiRendering) {
        if (phase == kProgressPhaseStep && controller) {
            SetProgressPos(controller->GetSequencerTick());
        } else if (phase == kProgressPhaseDone) {
            EndProgress();
            if (const auto* done = dynamic_cast<const MidiRenderDoneBlock*>(block.get()))
                TheMidiPlayerState() = done->state;
        }
    } else if (operation == kProgressOutputOperation && controller) {
        if (phase == kProgressPhaseStep) {
            SetProgressPos(controller->GetPosition(controller->GetOutputOperation()));
        } else if (phase == kProgressPhaseDone) {
            controller->StopOperationAndReport(0, kOutputSlot, nullptr);
        }
    }
    return 0;
}

LRESULT CQVTMDIFrame::OnIgnoredMessage(WPARAM, LPARAM)
{
    return 0;
}

// A bridged plug-in's process was lost, met by whatever thread ran it; each
// loss is told once.
LRESULT CQVTMDIFrame::OnPluginLost(WPARAM, LPARAM)
{
    for (const std::string& name : TakeLostPlugins()) {
        CString message;
        message.Format(IDS_PLUGIN_LOST, name.c_str());
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
    return 0;
}
