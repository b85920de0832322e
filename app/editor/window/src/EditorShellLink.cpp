// What the shell asks of a wave editor besides its commands: the views
// drawn again, the cross-fade window's rules, the beat grid, the cursor
// steps of the playback tool bar and the keys of Rewind and Fast-Forward.
#include "editorwindow/WaveEditorFrame.h"

#include "document/EditClipboard.h"
#include "editor/EditCommands.h"
#include "editorviews/WaveColours.h"
#include "resource_mainframe.h"
#include "shellui/MainFrame.h"
#include "shellui/ShortcutFile.h"

void CQVTWaveEditFrame::RepaintViews()
{
    if (!editPane_)
        return;
    for (CQVTWaveEditor* view : {static_cast<CQVTWaveEditor*>(&edit_), static_cast<CQVTWaveEditor*>(&overview_)}) {
        view->DiscardBackBuffer();
        view->InvalidateWaveAndRulers();
    }
}

void CQVTWaveEditFrame::ApplyWaveColours(BOOL, BOOL)
{
    // The views draw a plain background; the table holds the colours.
    LoadWaveColourTable();
    RepaintViews();
}

void CQVTWaveEditFrame::DiscardBackBuffers()
{
    if (!editPane_)
        return;
    edit_.DiscardBackBuffer();
    overview_.DiscardBackBuffer();
}

BOOL CQVTWaveEditFrame::CanCutWithCrossfade() const
{
    return !model_.nativeDsd && model_.HasSelection() && !IsPlayerBusy();
}

BOOL CQVTWaveEditFrame::CanPasteWithCrossfade() const
{
    const bool run = model_.transportRunning || model_.scrubbing;
    return !model_.nativeDsd && !GetEditorClipboard().IsEmpty() && !run;
}

void CQVTWaveEditFrame::FrameToBeatPosition(LONGLONG frame, int* measure, int* beat, int* tick) const
{
    const_cast<WaveEditorModel&>(model_).Beat().FrameToBeatPosition(static_cast<int>(model_.GetSampleRate()), frame,
                                                                    measure, beat, tick);
}

void CQVTWaveEditFrame::ApplyBeatSettings(std::uint8_t beat, std::uint16_t tempo, std::int64_t startSample)
{
    model_.Beat().Set(beat, tempo, startSample);
    model_.Acid().SetFromBeatBar(beat, tempo, startSample);
    AttachDocumentToViews(FALSE);
}

void CQVTWaveEditFrame::LoadRewindForwardKeys()
{
    // An unassigned key is the arrow key in the high word.
    constexpr ShortcutKeyValue kLeftArrow = 37u << 16, kRightArrow = 39u << 16;
    const ShortcutKeyValue rewind = FindShortcutForCommand(IDM_PLAY_REWIND);
    const ShortcutKeyValue forward = FindShortcutForCommand(IDM_PLAY_FAST_FORWARD);
    rewindKey_ = rewind ? rewind : kLeftArrow;
    fastForwardKey_ = forward ? forward : kRightArrow;
}
