// The frame's View and Tool commands that show things: ruler units, bars,
// the mixer, the media browser, the transport panel and the tool windows.
#include "shellui/MainFrame.h"

#include "resource_mainframe.h"
#include "shellui/RulerUnits.h"
#include "shellui/ToolBars.h"
#include "shellui/BeatSetBar.h"
#include "shellui/UndoHistoryBar.h"
#include "shellui/MarkerListBar.h"
#include "shellui/ExplorerBar.h"
#include "shellui/FrameWindows.h"
#include "shellui/CutPasteCrossfadeWindow.h"
#include "shellui/TransportPanel.h"
#include "shellui/WaveEditor.h"
#include "playback/WaveOperationController.h"
#include "shellui/AppObject.h"

void CQVTMDIFrame::OnUpdateRulerUnit(CCmdUI* pCmdUI)
{
    const HorizontalRulerUnitFlags& h = HorizontalRulerUnit;
    BOOL current = FALSE;
    switch (pCmdUI->m_nID) {
    case IDM_VIEW_PERCENT: current = !VerticalRulerUnit; break;
    case IDM_VIEW_DECIBEL: current = VerticalRulerUnit; break;
    case IDM_VIEW_TIME: current = !h.samples && !h.beats; break;
    case IDM_VIEW_SAMPLE: current = h.samples && !h.beats; break;
    case IDM_VIEW_BEAT: current = h.beats; break;
    default: break;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(current);
}

void CQVTMDIFrame::OnRulerPercent()
{
    if (!VerticalRulerUnit)
        return;
    VerticalRulerUnit = FALSE;
    UpdateAllWaveEditors(TRUE);
}

void CQVTMDIFrame::OnRulerDecibel()
{
    if (VerticalRulerUnit)
        return;
    VerticalRulerUnit = TRUE;
    UpdateAllWaveEditors(TRUE);
}

void CQVTMDIFrame::ApplyHorizontalRulerUnit()
{
    UpdateAllWaveEditors(FALSE);
    m_markerListBar->RefreshRowsKeepingSelection();
}

void CQVTMDIFrame::OnRulerTime()
{
    if (!HorizontalRulerUnit.samples && !HorizontalRulerUnit.beats)
        return;
    HorizontalRulerUnit = {FALSE, FALSE};
    m_markerListBar->SetShowSamples(FALSE);
    m_markerListBar->SetShowBeats(FALSE);
    ApplyHorizontalRulerUnit();
}

void CQVTMDIFrame::OnRulerSample()
{
    if (HorizontalRulerUnit.samples && !HorizontalRulerUnit.beats)
        return;
    HorizontalRulerUnit = {TRUE, FALSE};
    m_markerListBar->SetShowSamples(TRUE);
    m_markerListBar->SetShowBeats(FALSE);
    ApplyHorizontalRulerUnit();
}

void CQVTMDIFrame::OnRulerBeat()
{
    if (HorizontalRulerUnit.beats)
        return;
    HorizontalRulerUnit.beats = TRUE;
    m_markerListBar->SetShowBeats(TRUE);
    ApplyHorizontalRulerUnit();
}

void CQVTMDIFrame::OnNextRulerUnit()
{
    if (HorizontalRulerUnit.beats)
        SendMessage(WM_COMMAND, IDM_VIEW_TIME);
    else if (HorizontalRulerUnit.samples)
        SendMessage(WM_COMMAND, IDM_VIEW_BEAT);
    else
        SendMessage(WM_COMMAND, IDM_VIEW_SAMPLE);
}

CControlBar* CQVTMDIFrame::BarOfCommand(UINT nID) const
{
    switch (nID) {
    case IDM_VIEW_MAIN_TOOL: return m_mainToolBar.get();
    case IDM_VIEW_EDIT_TOOL: return m_editToolBar.get();
    case IDM_VIEW_PLAY_TOOL: return m_playToolBar.get();
    case IDM_VIEW_PROCESS_TOOL: return m_processToolBar.get();
    case IDM_VIEW_MARKER_TOOL: return m_markerToolBar.get();
    case IDM_VIEW_BEAT_SETTINGS: return m_beatBar.get();
    case IDM_EDIT_UNDO_HISTORY: return m_historyBar.get();
    case IDM_MARKER_LIST: return m_markerListBar.get();
    case IDM_VIEW_MEDIA_BROWSER: return m_explorerBar.get();
    case IDM_TOOL_TRANSPORT: return m_transportPanel.get();
    default: return nullptr;
    }
}

void CQVTMDIFrame::OnUpdateBarToggle(CCmdUI* pCmdUI)
{
    CControlBar* bar = BarOfCommand(pCmdUI->m_nID);
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(bar && bar->m_hWnd && bar->IsWindowVisible());
}

void CQVTMDIFrame::OnToggleBar(UINT nID)
{
    CControlBar* bar = BarOfCommand(nID);
    if (bar && bar->m_hWnd)
        ShowControlBar(bar, !bar->IsWindowVisible(), FALSE);
}

void CQVTMDIFrame::ToggleMediaBrowser()
{
    OnToggleBar(IDM_VIEW_MEDIA_BROWSER);
}

void CQVTMDIFrame::OnViewMediaBrowser()
{
    ToggleMediaBrowser();
}

void CQVTMDIFrame::OnToolTransportPanel()
{
    OnToggleBar(IDM_TOOL_TRANSPORT);
    if (m_transportPanel && m_transportPanel->m_hWnd)
        m_transportPanel->UpdateMonitoring();
}

void CQVTMDIFrame::OnUpdateViewMixer(CCmdUI* pCmdUI)
{
    const CQVTWaveEditMan* editor = GetActiveWaveEditor();
    pCmdUI->Enable(CQVTAudioChMixer60::Available() && !(editor && editor->IsBusy()));
    pCmdUI->SetCheck(m_pMixer && m_pMixer->m_hWnd && m_pMixer->IsWindowVisible());
}

void CQVTMDIFrame::OnViewMixer()
{
    ToggleMixer();
}

void CQVTMDIFrame::OnUpdateToolSpectrum(CCmdUI* pCmdUI)
{
    const CQVTWaveEditMan* editor = GetActiveWaveEditor();
    pCmdUI->Enable(CFFTWindow::Available() && editor && !editor->IsBusy() && m_pSpectrum == nullptr);
}

void CQVTMDIFrame::OnToolSpectrum()
{
    OpenSpectrumAnalyser();
}

void CQVTMDIFrame::OpenSpectrumAnalyser()
{
    CFFTWindow* analyser = MakeAnalyserWindow();
    if (!analyser)
        return;
    if (!analyser->CreateAnalyser(this)) {
        delete analyser;
        return;
    }
    m_pSpectrum = analyser;
    analyser->UpdateFormat();
    analyser->ShowWindow(SW_SHOWNORMAL);

    LONGLONG position = 0;
    CWaveOperationController* controller = AppAudioController();
    if (controller && (controller->IsMidiPlaying() || controller->GetOutputOperation()))
        position = controller->GetPosition(controller->GetOutputOperation());
    else if (controller && controller->GetRecordingOperation())
        position = controller->GetPosition(controller->GetRecordingOperation());
    else if (CQVTWaveEditMan* editor = GetActiveWaveEditor())
        position = editor->GetCursorFrame();
    analyser->Analyse(position);
}

void CQVTMDIFrame::OnUpdateCrossfadeWindow(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasCutPasteCrossfadeWindowMaker());
    pCmdUI->SetCheck(m_pCrossfade && m_pCrossfade->m_hWnd && m_pCrossfade->IsWindowVisible());
}

void CQVTMDIFrame::OnCrossfadeWindow()
{
    if (m_pCrossfade && m_pCrossfade->m_hWnd) {
        m_pCrossfade->ShowWindow(m_pCrossfade->IsWindowVisible() ? SW_HIDE : SW_SHOW);
        return;
    }
    CutPasteCrossfadeWindow* window = MakeCutPasteCrossfadeWindow();
    if (!window)
        return;
    if (!window->CreateWindowFor(this)) {
        delete window;
        return;
    }
    delete m_pCrossfade;
    m_pCrossfade = window;
    window->ShowWindow(SW_SHOW);
    UpdateCutPasteCrossfadeWindow();
}

void CQVTMDIFrame::OnUpdateBrowserOpen(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_explorerBar->HasSelectedFile());
}

void CQVTMDIFrame::OnUpdateBrowserPlayback(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_explorerBar->CanPreview());
}

void CQVTMDIFrame::OnBrowserOpen()
{
    m_explorerBar->OpenSelected();
}

void CQVTMDIFrame::OnBrowserPlayback()
{
    m_explorerBar->TogglePreview();
}

void CQVTMDIFrame::OnBrowserRefresh()
{
    m_explorerBar->RefreshTree();
}
