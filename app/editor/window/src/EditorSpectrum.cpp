// The spectrum analyser follows the active editor: the play position on every
// tick of the cursor timer, the document at the edit cursor while stopped,
// the format of what runs or of the document, and nothing of an editor that
// is not the active one.
#include "editorwindow/WaveEditorFrame.h"

#include "shellui/MainFrame.h"

bool CQVTWaveEditFrame::IsActiveEditor() const
{
    return GetActiveWaveEditor() == this;
}

void CQVTWaveEditFrame::AnalyseAt(std::int64_t frame)
{
    if (CQVTMDIFrame* main = GetMainFrame(); main && IsActiveEditor())
        main->SpectrumAnalyse(frame);
}

void CQVTWaveEditFrame::SpectrumFollowsEditor(bool redraw)
{
    CQVTMDIFrame* main = GetMainFrame();
    if (!main || !IsActiveEditor())
        return;
    if (redraw)
        main->SpectrumSyncFormatAndRedraw();
    else
        main->SpectrumSyncFormat();
    // While audio runs the cursor timer feeds it.
    if (!IsPlaying())
        main->SpectrumAnalyse(model_.GetCursorFrame());
}

void CQVTWaveEditFrame::SpectrumFollowsActivation(bool active)
{
    CQVTMDIFrame* main = GetMainFrame();
    if (!main)
        return;
    // One-bit audio has no spectrum here: the window hides while such an editor is active.
    if (model_.nativeDsd) {
        main->ShowSpectrum(active ? FALSE : TRUE);
        return;
    }
    if (active)
        SpectrumFollowsEditor(false);
    else
        main->SpectrumClear();
}
