// The Process menu of the wave editor: each command asks its dialog, then
// runs the model's processing over the selection (or the document).
#include "editorwindow/WaveEditorFrame.h"

#include "dialogs/ChangeFormatDialog.h"
#include "dialogs/FadeDialog.h"
#include "dialogs/GainDialogs.h"
#include "dialogs/InsertSilenceDialog.h"
#include "editor/DocumentCommands.h"
#include "editor/ProcessCommands.h"
#include "playback/WaveOperationController.h"
#include "resource_document.h"
#include "shellui/MainFrame.h"
#include "shellui/FrameWindows.h"

void CQVTWaveEditFrame::AfterProcess(int result, bool refreshAlways)
{
    if (result == 1)
        model_.modified = true;
    if (result == 1 || refreshAlways)
        AttachDocumentToViews(FALSE);
}

bool CQVTWaveEditFrame::SelectionProcessAllowed() const
{
    return !model_.nativeDsd && model_.HasSelection() && !IsPlayerBusy();
}

bool CQVTWaveEditFrame::ProcessAllowed() const
{
    return !model_.nativeDsd && !IsPlayerBusy();
}

void CQVTWaveEditFrame::OnGain()
{
    if (!SelectionProcessAllowed())
        return;
    std::int64_t start = 0, end = 0;
    int channel = SELECT_BOTH;
    model_.GetSelection(&start, &end, &channel);
    const PeakScanRange range{&model_.Document(), start, end, channel};
    double gain = 100.0;
    CQVTChangeGainDialog dialog(&gain, range, this);
    if (dialog.DoModal() != IDOK)
        return;
    AfterProcess(ApplyGainToSelection(model_, gain, IDS_UNDO_CHANGE_GAIN, 0.0, 0, -1, -1), true);
}

void CQVTWaveEditFrame::OnNormalize()
{
    if (!SelectionProcessAllowed())
        return;
    double target = 100.0;
    CQVTNormalizeDialog dialog(this, &target);
    if (dialog.DoModal() != IDOK)
        return;
    AfterProcess(NormalizeSelection(model_, target), true);
}

void CQVTWaveEditFrame::Fade(int direction)
{
    if (!SelectionProcessAllowed())
        return;
    double curve = 2.0;
    CQVTFadeInOutDialog dialog(this, &curve, direction, false);
    if (dialog.DoModal() != IDOK)
        return;
    const FadeLevels levels = dialog.Levels();
    const unsigned undo = direction == FADE_OUT ? IDS_UNDO_FADE_OUT : IDS_UNDO_FADE_IN;
    AfterProcess(ApplyGainToSelection(model_, 0.0, undo, curve, direction == FADE_OUT, levels.start, levels.end),
                 true);
}

void CQVTWaveEditFrame::OnReverse()
{
    if (SelectionProcessAllowed())
        AfterProcess(ReverseSelection(model_), true);
}

void CQVTWaveEditFrame::OnReversePhase()
{
    if (SelectionProcessAllowed())
        AfterProcess(InvertSelectionPhase(model_), true);
}

void CQVTWaveEditFrame::OnExchangeChannels()
{
    if (SelectionProcessAllowed() && model_.Document().GetChannels() == 2)
        AfterProcess(ExchangeChannels(model_), false);
}

void CQVTWaveEditFrame::OnRemoveDcOffset()
{
    if (ProcessAllowed())
        AfterProcess(RemoveDcOffset(model_), false);
}

// The mixer renders its chain into the document with its own dialog and undo
// step, and marks the document modified when it does; the views follow in
// any case.
void CQVTWaveEditFrame::OnFreeze()
{
    CQVTMDIFrame* frame = GetMainFrame();
    if (!frame || !frame->GetMixerWindow() || !CQVTAudioChMixer60::Available() || !ProcessAllowed())
        return;
    frame->GetMixerWindow()->Freeze();
    AfterProcess(0, true);
}

void CQVTWaveEditFrame::OnUpdateFreeze(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ProcessAllowed() && CQVTAudioChMixer60::Available());
}

void CQVTWaveEditFrame::OnInsertSilence()
{
    if (!ProcessAllowed() || model_.HasSelection())
        return;
    bool divisions = false;
    const MarkInfoAry& markers = model_.Markers();
    for (int i = 0; i < markers.GetCount(); ++i)
        divisions = divisions || markers.At(i)->type == MARK_DIVISION;
    SilenceRequest request;
    CQVTWaveInsertEndBlunkDialog dialog(this, &request, model_.GetSampleRate(), model_.Document().GetChannels(),
                                        divisions, !markers.IsEmpty());
    if (dialog.DoModal() != IDOK)
        return;
    AfterProcess(InsertSilence(model_, request.frames, request.place, request.channel) != 0 ? 1 : 0, false);
}

void CQVTWaveEditFrame::OnChangeAudioFormat()
{
    CWaveOperationController* controller = Controller();
    if (!controller || !ProcessAllowed() || model_.GetLength() <= 0)
        return;
    CQVTWaveChangeFormattDialog dialog(this);
    dialog.bitsPerSample = model_.Document().GetBits();
    dialog.channels = model_.Document().GetChannels();
    dialog.sampleRate = model_.GetSampleRate();
    if (dialog.DoModal() != IDOK)
        return;
    const int changed = ChangeAudioFormat(model_, *controller, dialog.channels, dialog.sampleRate,
                                          dialog.bitsPerSample);
    AfterProcess(changed, false);
    if (changed == 1 && model_.GetSampleRate() < 44100)
        ReleaseRateLimitedEffects();
}

void CQVTWaveEditFrame::OnUpdateSelectionProcess(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionProcessAllowed());
}

void CQVTWaveEditFrame::OnUpdateProcess(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ProcessAllowed());
}

void CQVTWaveEditFrame::OnUpdateInsertSilence(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ProcessAllowed() && !model_.HasSelection());
}

void CQVTWaveEditFrame::OnUpdateExchangeChannels(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionProcessAllowed() && model_.Document().GetChannels() == 2);
}

void CQVTWaveEditFrame::OnUpdateChangeAudioFormat(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ProcessAllowed() && model_.GetLength() > 0);
}
