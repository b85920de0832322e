// ACID Property: the document's loop information in its dialog, and the
// beat grid it gives.
#include "editorwindow/WaveEditorFrame.h"

#include "dialogs/AcidPropertyDialog.h"
#include "document/FileKinds.h"
#include "shellui/BeatSetBar.h"
#include "shellui/MainFrame.h"

#include <algorithm>

namespace {

// Shorter documents are proposed as one-shots, longer ones as beat-mapped loops.
constexpr std::int64_t kOneShotSeconds = 30;

} // namespace

void CQVTWaveEditFrame::OnAcidProperty()
{
    if (model_.nativeDsd || IsPlayerBusy() || model_.fileKind != EDFILE_WAVE)
        return;
    ACID_WaveInfo& acid = model_.Acid();
    const std::int64_t rate = std::max<std::int64_t>(1, model_.GetSampleRate());
    CQVTACIDPropertyDialog dialog(this);
    dialog.type = acid.Type() != 0 ? acid.Type() : model_.GetLength() / rate < kOneShotSeconds ? 1 : 3;
    dialog.rootNote = acid.RootNote();
    dialog.beats = acid.Beats();
    dialog.downBeatOffset = acid.DownBeatOffset();
    dialog.numerator = acid.Numerator();
    dialog.denominator = acid.Denominator();
    dialog.tempo = acid.Tempo();
    if (dialog.DoModal() != IDOK)
        return;
    acid.SetType(dialog.type);
    acid.SetRootNote(dialog.rootNote);
    acid.SetBeats(dialog.beats);
    acid.SetDownBeatOffset(dialog.downBeatOffset);
    acid.SetNumerator(dialog.numerator);
    acid.SetDenominator(dialog.denominator);
    acid.SetTempo(dialog.tempo);
    if (acid.Modified())
        model_.modified = true;
    std::uint8_t meter = 0;
    std::uint16_t tempo = 0;
    std::int64_t origin = 0;
    if (acid.GetLoopInfo(&meter, &tempo, &origin)) {
        model_.Beat().Set(meter, tempo, origin);
        if (CQVTMDIFrame* frame = GetMainFrame())
            if (CQVTBeatSetBar* bar = frame->GetBeatSetBar(); bar && bar->m_hWnd)
                bar->SetBeat(meter, tempo, origin);
        AttachDocumentToViews(FALSE);
    }
}

void CQVTWaveEditFrame::OnUpdateAcidProperty(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!model_.nativeDsd && !IsPlayerBusy() && model_.fileKind == EDFILE_WAVE);
}
