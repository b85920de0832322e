// The editing commands of the wave editor, routed to the model, with the
// rules that enable them.
#include "editorwindow/WaveEditorFrame.h"

#include "document/EditClipboard.h"
#include "editor/EditCommands.h"
#include "editorwindow/OverwriteMode.h"
#include "editorviews/ViewZoom.h"
#include "playback/OperationRequest.h"
#include "pluginhost/EffectsMenu.h"
#include "playback/WaveOperationController.h"
#include "resource_editor_menus.h"
#include "resource_editor_window.h"
#include "resource_mainframe.h"
#include "shellui/MainFrame.h"

BEGIN_MESSAGE_MAP(CQVTWaveEditFrame, CQVTWaveEditMan)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_MDIACTIVATE()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_SYSKEYDOWN()
ON_WM_KEYUP()
ON_WM_TIMER()
ON_MESSAGE(kWaveOperationEndMessage, &CQVTWaveEditFrame::OnOperationEndMessage)
ON_COMMAND_RANGE(kFirstEffectCommand, kLastEffectCommand, &CQVTWaveEditFrame::OnEffectsMenu)
ON_COMMAND(IDM_PROCESS_REMOVE_SCRATCH_NOISE, &CQVTWaveEditFrame::OnRemoveScratchNoise)
ON_COMMAND(IDM_PROCESS_RESTORATION, &CQVTWaveEditFrame::OnRestoration)
ON_COMMAND(IDM_PLAY_PLAY, &CQVTWaveEditFrame::OnPlayCommand)
ON_COMMAND(IDM_PLAY_STOP, &CQVTWaveEditFrame::OnStopCommand)
ON_UPDATE_COMMAND_UI(IDM_PLAY_PLAY, &CQVTWaveEditFrame::OnUpdatePlay)
ON_UPDATE_COMMAND_UI(IDM_PLAY_STOP, &CQVTWaveEditFrame::OnUpdateStop)
ON_COMMAND(IDM_PLAY_RECORD, &CQVTWaveEditFrame::OnRecord)
ON_COMMAND(IDM_PLAY_REWIND, &CQVTWaveEditFrame::OnRewind)
ON_COMMAND(IDM_PLAY_FAST_FORWARD, &CQVTWaveEditFrame::OnFastForward)
ON_UPDATE_COMMAND_UI(IDM_PLAY_REWIND, &CQVTWaveEditFrame::OnUpdateWind)
ON_UPDATE_COMMAND_UI(IDM_PLAY_FAST_FORWARD, &CQVTWaveEditFrame::OnUpdateWind)
ON_COMMAND(IDM_PLAY_GO_BEGINNING, &CQVTWaveEditFrame::OnGoToBeginning)
ON_UPDATE_COMMAND_UI(IDM_PLAY_GO_BEGINNING, &CQVTWaveEditFrame::OnUpdateWind)
ON_COMMAND(IDM_PLAY_GO_END, &CQVTWaveEditFrame::OnGoToEndCommand)
ON_UPDATE_COMMAND_UI(IDM_PLAY_GO_END, &CQVTWaveEditFrame::OnUpdateGoToEnd)
ON_UPDATE_COMMAND_UI(IDM_PLAY_RECORD, &CQVTWaveEditFrame::OnUpdateRecord)
ON_COMMAND(IDM_EDIT_UNDO, &CQVTWaveEditFrame::OnUndo)
ON_COMMAND(IDM_EDIT_REDO, &CQVTWaveEditFrame::OnRedo)
ON_COMMAND(IDM_EDIT_CUT, &CQVTWaveEditFrame::OnCut)
ON_COMMAND(IDM_EDIT_COPY, &CQVTWaveEditFrame::OnCopy)
ON_COMMAND(IDM_EDIT_PASTE, &CQVTWaveEditFrame::OnPaste)
ON_COMMAND(IDM_EDIT_TRIM, &CQVTWaveEditFrame::OnTrim)
ON_COMMAND(IDM_EDIT_ERASE, &CQVTWaveEditFrame::OnErase)
ON_COMMAND(IDM_EDIT_SELECT_ALL, &CQVTWaveEditFrame::OnSelectAll)
ON_COMMAND(IDM_EDIT_UNSELECT, &CQVTWaveEditFrame::OnUnselect)
ON_COMMAND(IDM_VIEW_DISPLAY_ALL, &CQVTWaveEditFrame::OnDisplayAll)
ON_COMMAND(IDM_VIEW_ZOOM_IN, &CQVTWaveEditFrame::OnZoomIn)
ON_COMMAND(IDM_VIEW_ZOOM_OUT, &CQVTWaveEditFrame::OnZoomOut)
ON_COMMAND(IDM_EDIT_TAG_INFO, &CQVTWaveEditFrame::OnEditTagInformation)
ON_COMMAND(IDM_EDIT_ACID_PROPERTY, &CQVTWaveEditFrame::OnAcidProperty)
ON_UPDATE_COMMAND_UI(IDM_EDIT_ACID_PROPERTY, &CQVTWaveEditFrame::OnUpdateAcidProperty)
ON_UPDATE_COMMAND_UI(IDM_EDIT_TAG_INFO, &CQVTWaveEditFrame::OnUpdateEditTagInformation)
ON_COMMAND(IDM_FILE_SAVE, &CQVTWaveEditFrame::OnSave)
ON_COMMAND(IDM_FILE_SAVE_AS, &CQVTWaveEditFrame::OnSaveAs)
ON_COMMAND(IDM_FILE_SAVE_SELECTION, &CQVTWaveEditFrame::OnSaveSelectionAs)
ON_UPDATE_COMMAND_UI(IDM_EDIT_UNDO, &CQVTWaveEditFrame::OnUpdateUndo)
ON_UPDATE_COMMAND_UI(IDM_EDIT_REDO, &CQVTWaveEditFrame::OnUpdateRedo)
ON_UPDATE_COMMAND_UI(IDM_EDIT_CUT, &CQVTWaveEditFrame::OnUpdateCut)
ON_UPDATE_COMMAND_UI(IDM_EDIT_COPY, &CQVTWaveEditFrame::OnUpdateSelectionEdit)
ON_UPDATE_COMMAND_UI(IDM_EDIT_TRIM, &CQVTWaveEditFrame::OnUpdateSelectionEdit)
ON_UPDATE_COMMAND_UI(IDM_EDIT_ERASE, &CQVTWaveEditFrame::OnUpdateSelectionEdit)
ON_UPDATE_COMMAND_UI(IDM_EDIT_PASTE, &CQVTWaveEditFrame::OnUpdatePaste)
ON_UPDATE_COMMAND_UI(IDM_EDIT_SELECT_ALL, &CQVTWaveEditFrame::OnUpdateSelectAll)
ON_UPDATE_COMMAND_UI(IDM_EDIT_UNSELECT, &CQVTWaveEditFrame::OnUpdateUnselect)
ON_UPDATE_COMMAND_UI(IDM_VIEW_ZOOM_IN, &CQVTWaveEditFrame::OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(IDM_VIEW_ZOOM_OUT, &CQVTWaveEditFrame::OnUpdateZoomOut)
ON_UPDATE_COMMAND_UI(IDM_FILE_SAVE, &CQVTWaveEditFrame::OnUpdateSave)
ON_UPDATE_COMMAND_UI(IDM_FILE_SAVE_AS, &CQVTWaveEditFrame::OnUpdateSaveAs)
ON_UPDATE_COMMAND_UI(IDM_FILE_SAVE_SELECTION, &CQVTWaveEditFrame::OnUpdateSaveSelectionAs)
ON_COMMAND_RANGE(IDM_CURSOR_EDIT, IDM_CURSOR_PEN, &CQVTWaveEditFrame::OnCursorMode)
ON_COMMAND_RANGE(IDM_CURSOR_AUTOMATION, IDM_CURSOR_AUTOMATION, &CQVTWaveEditFrame::OnCursorMode)
ON_UPDATE_COMMAND_UI_RANGE(IDM_CURSOR_EDIT, IDM_CURSOR_PEN, &CQVTWaveEditFrame::OnUpdateCursorMode)
ON_UPDATE_COMMAND_UI(IDM_CURSOR_AUTOMATION, &CQVTWaveEditFrame::OnUpdateCursorMode)
ON_COMMAND(IDM_OVERVIEW_VOLUME, &CQVTWaveEditFrame::OnShowVolumeLane)
ON_COMMAND(IDM_OVERVIEW_PAN, &CQVTWaveEditFrame::OnShowPanLane)
ON_UPDATE_COMMAND_UI(IDM_OVERVIEW_VOLUME, &CQVTWaveEditFrame::OnUpdateShowVolumeLane)
ON_UPDATE_COMMAND_UI(IDM_OVERVIEW_PAN, &CQVTWaveEditFrame::OnUpdateShowPanLane)
ON_COMMAND(IDM_OVERVIEW_ZOOM_IN, &CQVTWaveEditFrame::OnOverviewZoomIn)
ON_COMMAND(IDM_OVERVIEW_ZOOM_OUT, &CQVTWaveEditFrame::OnOverviewZoomOut)
ON_UPDATE_COMMAND_UI(IDM_OVERVIEW_ZOOM_IN, &CQVTWaveEditFrame::OnUpdateOverviewZoomIn)
ON_UPDATE_COMMAND_UI(IDM_OVERVIEW_ZOOM_OUT, &CQVTWaveEditFrame::OnUpdateOverviewZoomOut)
ON_COMMAND(IDM_ENVELOPE_SELECT_ALL, &CQVTWaveEditFrame::OnEnvelopeSelectAll)
ON_COMMAND(IDM_ENVELOPE_SELECT_RANGE, &CQVTWaveEditFrame::OnEnvelopeSelectRange)
ON_COMMAND(IDM_ENVELOPE_UNSELECT, &CQVTWaveEditFrame::OnEnvelopeUnselect)
ON_UPDATE_COMMAND_UI(IDM_ENVELOPE_SELECT_ALL, &CQVTWaveEditFrame::OnUpdateEnvelopeSelect)
ON_UPDATE_COMMAND_UI(IDM_ENVELOPE_SELECT_RANGE, &CQVTWaveEditFrame::OnUpdateEnvelopeSelect)
ON_UPDATE_COMMAND_UI(IDM_ENVELOPE_UNSELECT, &CQVTWaveEditFrame::OnUpdateEnvelopeUnselect)
ON_COMMAND(IDM_MARKER_EDIT, &CQVTWaveEditFrame::OnEditMarker)
ON_COMMAND(IDM_MARKER_DELETE, &CQVTWaveEditFrame::OnDeleteMarker)
ON_COMMAND(IDM_VIEW_POSITION_INFO, &CQVTWaveEditFrame::OnPositionInfo)
ON_UPDATE_COMMAND_UI(IDM_VIEW_POSITION_INFO, &CQVTWaveEditFrame::OnUpdatePositionInfo)
ON_COMMAND(IDM_MARKER_ADD, &CQVTWaveEditFrame::OnAddMarker)
ON_COMMAND(IDM_MARKER_ADD_BUTTON, &CQVTWaveEditFrame::OnAddMarker)
ON_UPDATE_COMMAND_UI(IDM_MARKER_ADD, &CQVTWaveEditFrame::OnUpdateAddMarker)
ON_UPDATE_COMMAND_UI(IDM_MARKER_ADD_BUTTON, &CQVTWaveEditFrame::OnUpdateAddMarker)
ON_COMMAND_RANGE(IDM_MARKER_TOP, IDM_MARKER_END, &CQVTWaveEditFrame::OnGoToMarker)
ON_UPDATE_COMMAND_UI_RANGE(IDM_MARKER_TOP, IDM_MARKER_END, &CQVTWaveEditFrame::OnUpdateGoToMarker)
ON_COMMAND(IDM_VIEW_ZOOM_IN_SELECTION, &CQVTWaveEditFrame::OnZoomInSelection)
ON_COMMAND(IDM_VIEW_ZOOM_OUT_SELECTION, &CQVTWaveEditFrame::OnZoomOutSelection)
ON_COMMAND(IDM_VIEW_CANCEL_ZOOM, &CQVTWaveEditFrame::OnCancelZoom)
ON_UPDATE_COMMAND_UI(IDM_VIEW_ZOOM_IN_SELECTION, &CQVTWaveEditFrame::OnUpdateZoomInSelection)
ON_UPDATE_COMMAND_UI(IDM_VIEW_ZOOM_OUT_SELECTION, &CQVTWaveEditFrame::OnUpdateZoomOutSelection)
ON_UPDATE_COMMAND_UI(IDM_VIEW_CANCEL_ZOOM, &CQVTWaveEditFrame::OnUpdateCancelZoom)
ON_COMMAND(IDM_PROCESS_GAIN, &CQVTWaveEditFrame::OnGain)
ON_COMMAND(IDM_PROCESS_NORMALIZE, &CQVTWaveEditFrame::OnNormalize)
ON_COMMAND(IDM_PROCESS_FADE_IN, &CQVTWaveEditFrame::OnFadeIn)
ON_COMMAND(IDM_PROCESS_FADE_OUT, &CQVTWaveEditFrame::OnFadeOut)
ON_COMMAND(IDM_PROCESS_REVERSE, &CQVTWaveEditFrame::OnReverse)
ON_COMMAND(IDM_PROCESS_REVERSE_PHASE, &CQVTWaveEditFrame::OnReversePhase)
ON_COMMAND(IDM_PROCESS_EXCHANGE_CHANNELS, &CQVTWaveEditFrame::OnExchangeChannels)
ON_COMMAND(IDM_PROCESS_DC_OFFSET, &CQVTWaveEditFrame::OnRemoveDcOffset)
ON_COMMAND(IDM_PROCESS_FREEZE, &CQVTWaveEditFrame::OnFreeze)
ON_COMMAND(IDM_PROCESS_SILENCE, &CQVTWaveEditFrame::OnInsertSilence)
ON_COMMAND(IDM_PROCESS_CHANGE_FORMAT, &CQVTWaveEditFrame::OnChangeAudioFormat)
ON_UPDATE_COMMAND_UI_RANGE(IDM_PROCESS_GAIN, IDM_PROCESS_FADE_OUT, &CQVTWaveEditFrame::OnUpdateSelectionProcess)
ON_UPDATE_COMMAND_UI(IDM_PROCESS_REVERSE, &CQVTWaveEditFrame::OnUpdateSelectionProcess)
ON_UPDATE_COMMAND_UI(IDM_PROCESS_REVERSE_PHASE, &CQVTWaveEditFrame::OnUpdateSelectionProcess)
ON_UPDATE_COMMAND_UI(IDM_PROCESS_EXCHANGE_CHANNELS, &CQVTWaveEditFrame::OnUpdateExchangeChannels)
ON_UPDATE_COMMAND_UI(IDM_PROCESS_RESTORATION, &CQVTWaveEditFrame::OnUpdateProcess)
ON_UPDATE_COMMAND_UI(IDM_PROCESS_DC_OFFSET, &CQVTWaveEditFrame::OnUpdateProcess)
ON_UPDATE_COMMAND_UI(IDM_PROCESS_FREEZE, &CQVTWaveEditFrame::OnUpdateFreeze)
ON_UPDATE_COMMAND_UI(IDM_PROCESS_SILENCE, &CQVTWaveEditFrame::OnUpdateInsertSilence)
ON_UPDATE_COMMAND_UI(IDM_PROCESS_CHANGE_FORMAT, &CQVTWaveEditFrame::OnUpdateChangeAudioFormat)
ON_COMMAND_RANGE(IDM_EDIT_ZERO_INWARD, IDM_EDIT_ZERO_OUTWARD, &CQVTWaveEditFrame::OnZeroCrossing)
ON_UPDATE_COMMAND_UI_RANGE(IDM_EDIT_ZERO_INWARD, IDM_EDIT_ZERO_OUTWARD, &CQVTWaveEditFrame::OnUpdateZeroCrossing)
ON_COMMAND(IDM_MARKER_ADD_BOTH_ENDS, &CQVTWaveEditFrame::OnAddMarkersAtBothEnds)
ON_COMMAND(IDM_MARKER_SILENCE, &CQVTWaveEditFrame::OnSilenceMarkers)
ON_UPDATE_COMMAND_UI(IDM_MARKER_SILENCE, &CQVTWaveEditFrame::OnUpdateProcess)
ON_COMMAND(IDM_MARKER_ATTACK, &CQVTWaveEditFrame::OnAttackMarkers)
ON_UPDATE_COMMAND_UI(IDM_MARKER_ATTACK, &CQVTWaveEditFrame::OnUpdateProcess)
ON_COMMAND(IDM_MARKER_DIVIDE, &CQVTWaveEditFrame::OnDivideAtMarkers)
ON_UPDATE_COMMAND_UI(IDM_MARKER_DIVIDE, &CQVTWaveEditFrame::OnUpdateDivideAtMarkers)
ON_COMMAND(IDM_MARKER_ADD_DIVISION, &CQVTWaveEditFrame::OnAddDivisionMarker)
ON_COMMAND(IDM_MARKER_ADD_REGION, &CQVTWaveEditFrame::OnAddRegionMarkers)
ON_UPDATE_COMMAND_UI(IDM_MARKER_ADD_BOTH_ENDS, &CQVTWaveEditFrame::OnUpdateAddMarker)
ON_UPDATE_COMMAND_UI(IDM_MARKER_ADD_DIVISION, &CQVTWaveEditFrame::OnUpdateAddMarker)
ON_UPDATE_COMMAND_UI(IDM_MARKER_ADD_DIVISION_BUTTON, &CQVTWaveEditFrame::OnUpdateAddMarker)
ON_UPDATE_COMMAND_UI(IDM_MARKER_ADD_REGION, &CQVTWaveEditFrame::OnUpdateAddMarker)
ON_COMMAND(IDM_EDIT_CUT_CROSSFADE, &CQVTWaveEditFrame::OnCutWithCrossfade)
ON_COMMAND(IDM_EDIT_PASTE_CROSSFADE, &CQVTWaveEditFrame::OnPasteWithCrossfade)
ON_UPDATE_COMMAND_UI(IDM_EDIT_CUT_CROSSFADE, &CQVTWaveEditFrame::OnUpdateCutWithCrossfade)
ON_UPDATE_COMMAND_UI(IDM_EDIT_PASTE_CROSSFADE, &CQVTWaveEditFrame::OnUpdatePasteWithCrossfade)
ON_COMMAND(IDM_PLAY_SCRUB, &CQVTWaveEditFrame::OnScrub)
ON_UPDATE_COMMAND_UI(IDM_PLAY_SCRUB, &CQVTWaveEditFrame::OnUpdateScrub)
ON_COMMAND(IDM_PLAY_PAUSE, &CQVTWaveEditFrame::OnPause)
ON_UPDATE_COMMAND_UI(IDM_PLAY_PAUSE, &CQVTWaveEditFrame::OnUpdatePause)
ON_COMMAND(IDM_PLAY_GO_END_KEY, &CQVTWaveEditFrame::OnGoToEndKey)
ON_UPDATE_COMMAND_UI(IDM_PLAY_GO_END_KEY, &CQVTWaveEditFrame::OnUpdateWhenAudioIdle)
ON_COMMAND(IDM_PLAY_STOP_KEY, &CQVTWaveEditFrame::OnStopCommand)
ON_COMMAND(IDM_PLAY_SCRUB_SETTINGS, &CQVTWaveEditFrame::OnScrubSettings)
ON_UPDATE_COMMAND_UI(IDM_PLAY_SCRUB_SETTINGS, &CQVTWaveEditFrame::OnUpdateScrubSettings)
ON_COMMAND(IDM_PLAY_AUTO_STOP_SETTINGS, &CQVTWaveEditFrame::OnAutoStopSettings)
ON_UPDATE_COMMAND_UI(IDM_PLAY_AUTO_STOP_SETTINGS, &CQVTWaveEditFrame::OnUpdateWhenPlayerIdle)
ON_COMMAND(IDM_EDIT_MERGE, &CQVTWaveEditFrame::OnMerge)
ON_UPDATE_COMMAND_UI(IDM_EDIT_MERGE, &CQVTWaveEditFrame::OnUpdateMerge)
ON_COMMAND(IDM_EDIT_INSERT_FILE, &CQVTWaveEditFrame::OnInsertAudioFile)
ON_UPDATE_COMMAND_UI(IDM_EDIT_INSERT_FILE, &CQVTWaveEditFrame::OnUpdateProcess)
ON_COMMAND(IDM_EDIT_SELECT_RANGE, &CQVTWaveEditFrame::OnSelectRange)
ON_UPDATE_COMMAND_UI(IDM_EDIT_SELECT_RANGE, &CQVTWaveEditFrame::OnUpdateSelectRange)
ON_COMMAND(IDM_PLAY_STEP_RIGHT, &CQVTWaveEditFrame::OnCursorStepRight)
ON_COMMAND(IDM_PLAY_STEP_LEFT, &CQVTWaveEditFrame::OnCursorStepLeft)
ON_UPDATE_COMMAND_UI_RANGE(IDM_PLAY_STEP_RIGHT, IDM_PLAY_STEP_LEFT, &CQVTWaveEditFrame::OnUpdateWhenAudioIdle)
END_MESSAGE_MAP()

bool CQVTWaveEditFrame::EditingLocked() const
{
    return model_.nativeDsd || model_.transportRunning || model_.scrubbing || model_.previewing;
}

void CQVTWaveEditFrame::AfterEdit(bool changed)
{
    if (!changed)
        return;
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->UpdateCutPasteCrossfadeWindow();
}

void CQVTWaveEditFrame::UndoTo(int count)
{
    if (!EditingLocked())
        UndoEdits(model_, count);
}

void CQVTWaveEditFrame::RedoTo(int count)
{
    if (!EditingLocked())
        RedoEdits(model_, count);
}

void CQVTWaveEditFrame::OnUndo()
{
    if (model_.Undo().CanUndo())
        UndoTo(0);
}

void CQVTWaveEditFrame::OnRedo()
{
    if (model_.Undo().CanRedo())
        RedoTo(0);
}

void CQVTWaveEditFrame::OnCut()
{
    if (EnvelopeTakesEdits())
        return overview_.Envelope().Cut();
    AfterEdit(!EditingLocked() && !IsPlayerBusy() && CutSelection(model_));
}

void CQVTWaveEditFrame::OnCopy()
{
    if (EnvelopeTakesEdits())
        return overview_.Envelope().CopySelection();
    if (!EditingLocked() && !IsPlayerBusy())
        AfterEdit(CopySelection(model_));
}

void CQVTWaveEditFrame::OnPaste()
{
    if (EnvelopeTakesEdits())
        return overview_.Envelope().Paste(model_.GetCursorFrame());
    if (!EditingLocked() && !GetEditorClipboard().IsEmpty())
        AfterEdit(PasteClipboard(model_, IsOverwriteMode()));
}

void CQVTWaveEditFrame::OnTrim()
{
    if (EnvelopeTakesEdits())
        return overview_.Envelope().Trim();
    if (!EditingLocked() && !IsPlayerBusy())
        TrimSelection(model_);
}

void CQVTWaveEditFrame::OnErase()
{
    if (EnvelopeTakesEdits())
        return overview_.Envelope().Erase();
    if (!EditingLocked() && !IsPlayerBusy())
        EraseSelection(model_);
}

void CQVTWaveEditFrame::OnSelectAll()
{
    if (!model_.transportRunning && !model_.previewing)
        model_.SelectAll();
}

void CQVTWaveEditFrame::OnUnselect()
{
    if (!model_.transportRunning && !model_.previewing)
        model_.ClearSelection();
}

void CQVTWaveEditFrame::OnDisplayAll()
{
    AttachDocumentToViews(TRUE);
}

void CQVTWaveEditFrame::OnZoomIn()
{
    if (editPane_) {
        edit_.ZoomIn();
        ShowShownStretch();
    }
}

void CQVTWaveEditFrame::OnZoomOut()
{
    if (editPane_) {
        edit_.ZoomOut();
        ShowShownStretch();
    }
}

void CQVTWaveEditFrame::OnUpdateUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!EditingLocked() && model_.Undo().CanUndo());
}

void CQVTWaveEditFrame::OnUpdateRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!EditingLocked() && model_.Undo().CanRedo());
}

void CQVTWaveEditFrame::OnUpdateSelectionEdit(CCmdUI* pCmdUI)
{
    if (EnvelopeTakesEdits())
        return pCmdUI->Enable(!model_.nativeDsd && overview_.Envelope().HasSelection());
    pCmdUI->Enable(!model_.nativeDsd && model_.HasSelection() && !IsPlayerBusy());
}

void CQVTWaveEditFrame::OnUpdateCut(CCmdUI* pCmdUI)
{
    OnUpdateSelectionEdit(pCmdUI);
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->UpdateCutPasteCrossfadeWindow();
}

void CQVTWaveEditFrame::OnUpdatePaste(CCmdUI* pCmdUI)
{
    if (EnvelopeTakesEdits())
        pCmdUI->Enable(!model_.nativeDsd && EnvelopeEditor::CanPaste());
    else
        pCmdUI->Enable(!EditingLocked() && !GetEditorClipboard().IsEmpty());
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->UpdateCutPasteCrossfadeWindow();
}

void CQVTWaveEditFrame::OnUpdateSelectAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!model_.transportRunning && !model_.previewing);
}

void CQVTWaveEditFrame::OnUpdateUnselect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(model_.HasSelection() && !model_.transportRunning && !model_.previewing);
}

void CQVTWaveEditFrame::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    double framesPerPixel = edit_.framesPerPixel();
    pCmdUI->Enable(editPane_ && ZoomInStep(framesPerPixel, edit_.GetDisplayLength()).changed);
}

void CQVTWaveEditFrame::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    double framesPerPixel = edit_.framesPerPixel();
    pCmdUI->Enable(editPane_ && ZoomOutStep(framesPerPixel, edit_.maxFramesPerPixel()).changed);
}

void CQVTWaveEditFrame::OnUpdateSave(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(model_.modified && CanSaveInPlace() && !IsPlayerBusy());
}

void CQVTWaveEditFrame::OnUpdateSaveAs(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!model_.nativeDsd && !model_.IsDocumentEmpty() && !IsPlayerBusy());
}

void CQVTWaveEditFrame::OnUpdateSaveSelectionAs(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!model_.nativeDsd && model_.HasSelection() && !IsPlayerBusy());
}

void CQVTWaveEditFrame::OnUpdatePlay(CCmdUI* pCmdUI)
{
    CWaveOperationController* controller = Controller();
    pCmdUI->Enable(controller && !model_.IsDocumentEmpty());
    pCmdUI->SetCheck(controller && controller->GetOutputOperation() != nullptr);
}

void CQVTWaveEditFrame::OnUpdateStop(CCmdUI* pCmdUI)
{
    CWaveOperationController* controller = Controller();
    pCmdUI->Enable(controller && controller->IsAudioBusy());
}
