// What other windows reach through the main frame: the wave editors, the
// tool windows, the splash window, and the program's busy state.
#include "shellui/MainFrame.h"

#include "document/PeakBuildThread.h"
#include "shellui/AppObject.h"
#include "shellui/SplashAndAbout.h"
#include "shellui/MarkerListBar.h"
#include "shellui/ExplorerBar.h"
#include "shellui/FrameWindows.h"
#include "shellui/CutPasteCrossfadeWindow.h"
#include "shellui/TransportPanel.h"
#include "shellui/WaveEditor.h"
#include "playback/WaveOperationController.h"

#include <strings.h>

#include <cstring>

namespace {

BOOL AskAudioController()
{
    const CWaveOperationController* controller = AppAudioController();
    return controller ? IsAudioBusy(controller) : FALSE;
}

PlayerBusyProbe g_busyProbe = AskAudioController;

} // namespace

PlayerBusyProbe SetPlayerBusyProbe(PlayerBusyProbe probe)
{
    PlayerBusyProbe old = g_busyProbe;
    g_busyProbe = probe ? probe : AskAudioController;
    return old;
}

BOOL IsPlayerBusy()
{
    return g_busyProbe();
}

void RunIdleTasksWhilePlayerBusy()
{
    if (!IsPlayerBusy())
        return;
    if (CQVTMDIApp* app = GetQvtApp())
        app->RunIdleTasks(1, 0, TRUE);
}

CQVTMDIFrame* GetMainFrame()
{
    CWinThread* thread = AfxGetThread();
    return thread ? dynamic_cast<CQVTMDIFrame*>(thread->GetMainWnd()) : nullptr;
}

HWND GetMainFrameHwnd()
{
    CQVTMDIFrame* frame = GetMainFrame();
    return frame ? frame->m_hWnd : nullptr;
}

BOOL CanQuitNow()
{
    if (IsPlayerBusy())
        return FALSE;
    CQVTMDIFrame* frame = GetMainFrame();
    return !(frame && frame->GetPeakWorker() && frame->GetPeakWorker()->HasPending());
}

CQVTWaveEditMan* CQVTMDIFrame::AsWaveEditor(CWnd* wnd)
{
    auto* editor = dynamic_cast<CQVTWaveEditMan*>(wnd);
    return editor && std::strcmp(editor->GetClassName(), "QRLWaveEdit") == 0 ? editor : nullptr;
}

CQVTWaveEditMan* GetActiveWaveEditor()
{
    CQVTMDIFrame* frame = GetMainFrame();
    if (!frame || !frame->m_hWndMDIClient)
        return nullptr;
    CQVTWaveEditMan* editor = CQVTMDIFrame::AsWaveEditor(frame->MDIGetActive());
    return editor && editor->IsWindowVisible() ? editor : nullptr;
}

CQVTMarkerListBar* GetMarkerListBar()
{
    CQVTMDIFrame* frame = GetMainFrame();
    return frame ? frame->GetMarkerListBar() : nullptr;
}

CQVTWaveEditMan* CQVTMDIFrame::FindWaveEditorByPath(LPCSTR path) const
{
    for (CQVTWaveEditMan* editor = FindBottomWaveEditor(); editor; editor = FindPreviousWaveEditor(editor))
        if (::strcasecmp(editor->GetDocumentPath(), path) == 0)
            return editor;
    return nullptr;
}

int CQVTMDIFrame::CountWaveEditors() const
{
    int count = 0;
    for (CQVTWaveEditMan* editor = FindBottomWaveEditor(); editor; editor = FindPreviousWaveEditor(editor))
        ++count;
    return count;
}

void CQVTMDIFrame::UpdateAllWaveEditors(BOOL repaint)
{
    for (CQVTWaveEditMan* editor = FindBottomWaveEditor(); editor; editor = FindPreviousWaveEditor(editor)) {
        if (repaint)
            editor->RepaintViews();
        else
            editor->AttachDocumentToViews(FALSE);
    }
}

void CQVTMDIFrame::ShowMixer(BOOL show)
{
    m_bMixerVisible = show;
    if (m_pMixer && m_pMixer->m_hWnd)
        m_pMixer->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (m_transportPanel && m_transportPanel->m_hWnd)
        m_transportPanel->SyncMixerSwitch(show);
}

void CQVTMDIFrame::ToggleMixer()
{
    ShowMixer(!(m_pMixer && m_pMixer->m_hWnd && m_pMixer->IsWindowVisible()));
}

void CQVTMDIFrame::ShowMixerIfVisible(BOOL show)
{
    if (m_bMixerVisible && m_pMixer && m_pMixer->m_hWnd)
        m_pMixer->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CQVTMDIFrame::SpectrumAnalyse(LONGLONG position)
{
    if (m_pSpectrum)
        m_pSpectrum->Analyse(position);
}

void CQVTMDIFrame::SpectrumSyncFormat()
{
    if (m_pSpectrum)
        m_pSpectrum->UpdateFormat();
}

void CQVTMDIFrame::SpectrumSyncFormatAndRedraw()
{
    if (m_pSpectrum)
        m_pSpectrum->UpdateFormatAndRedraw();
}

void CQVTMDIFrame::SpectrumClear()
{
    if (m_pSpectrum)
        m_pSpectrum->ClearChannels();
}

void CQVTMDIFrame::ShowSpectrum(BOOL show)
{
    if (m_pSpectrum && m_pSpectrum->m_hWnd)
        m_pSpectrum->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CQVTMDIFrame::UpdateCutPasteCrossfadeWindow()
{
    if (!m_pCrossfade || !m_pCrossfade->m_hWnd || !m_pCrossfade->IsWindowVisible())
        return;
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    m_pCrossfade->EnableCutButton(editor ? editor->CanCutWithCrossfade() : FALSE);
    m_pCrossfade->EnablePasteButton(editor ? editor->CanPasteWithCrossfade() : FALSE);
}

void CQVTMDIFrame::UpdateOpeningDialog()
{
    if (m_pOpeningDialog && m_pOpeningDialog->m_hWnd) {
        m_pOpeningDialog->Invalidate();
        m_pOpeningDialog->UpdateWindow();
    }
}

void CQVTMDIFrame::CloseOpeningDialog()
{
    if (!m_pOpeningDialog)
        return;
    if (m_pOpeningDialog->m_hWnd)
        m_pOpeningDialog->DestroyWindow();
    delete m_pOpeningDialog;
    m_pOpeningDialog = nullptr;
}

void CQVTMDIFrame::RepaintTransportPanel()
{
    if (m_transportPanel && m_transportPanel->m_hWnd)
        m_transportPanel->Invalidate(TRUE);
}

void CQVTMDIFrame::RefreshTransportAndMixer()
{
    if (m_transportPanel)
        m_transportPanel->ResetEffectToNone();
    if (m_pMixer && m_pMixer->m_hWnd)
        m_pMixer->Invalidate(TRUE);
}

void UpdateMainFrameTitle()
{
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->UpdateTitle();
}

void UpdateOpeningDialog()
{
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->UpdateOpeningDialog();
}

void CloseOpeningDialog()
{
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->CloseOpeningDialog();
}

void RefreshTransportAndMixer()
{
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->RefreshTransportAndMixer();
}
