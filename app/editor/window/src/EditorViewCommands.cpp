// The wave editor's cursor modes, the overview's automation lanes with the
// envelope editor they show, and the commands of the marker menu.
#include "editorwindow/WaveEditorFrame.h"

#include "editor/EnvelopeUndo.h"
#include "editor/MarkerCommands.h"
#include "editor/SelectionCommands.h"
#include "editorviews/EnvelopeRangeCommand.h"
#include "resource_bars.h"
#include "resource_editor_menus.h"
#include "editorviews/ViewZoom.h"
#include "shell/SettingsStore.h"
#include "shellui/MainFrame.h"
#include "shellui/MarkerEditDialog.h"
#include "shellui/UndoHistoryBar.h"

#include <algorithm>

bool CQVTWaveEditFrame::CursorModeAllowed(UINT mode) const
{
    const bool running = model_.transportRunning || model_.scrubbing;
    switch (mode) {
    case IDM_CURSOR_HAND:
        return !running;
    case IDM_CURSOR_PEN:
        return !model_.nativeDsd && !running && editPane_ && edit_.PenMayDraw();
    case IDM_CURSOR_AUTOMATION:
        return !model_.nativeDsd && overviewPane_ && overview_.GetShownLane() >= 0;
    default:
        return true;
    }
}

void CQVTWaveEditFrame::OnCursorMode(UINT nID)
{
    if (!CursorModeAllowed(nID))
        return;
    cursorMode_ = nID;
    edit_.toolCommand = nID;
    if (overviewPane_)
        overview_.SetCursorMode(nID);
}

void CQVTWaveEditFrame::OnUpdateCursorMode(CCmdUI* pCmdUI)
{
    const UINT mode = pCmdUI->m_nID;
    const bool enabled = CursorModeAllowed(mode);
    // A mode that is no longer allowed gives way to Edit.
    if (!enabled && cursorMode_ == mode)
        OnCursorMode(IDM_CURSOR_EDIT);
    pCmdUI->Enable(enabled);
    pCmdUI->SetCheck(cursorMode_ == mode);
}

void CQVTWaveEditFrame::SetEnvelopeEditMode(bool envelope)
{
    model_.envelopeEditing = envelope;
    if (!overviewPane_ || !editPane_)
        return;
    const bool lane = overview_.GetShownLane() >= 0;
    overview_.SetRulerHighlight(lane && envelope);
    edit_.SetRulerHighlight(lane && !envelope);
}

bool CQVTWaveEditFrame::EnvelopeTakesEdits() const
{
    return model_.envelopeEditing && overviewPane_ && overview_.GetShownLane() >= 0;
}

void CQVTWaveEditFrame::ToggleLane(int lane)
{
    if (!overviewPane_ || model_.nativeDsd)
        return;
    const int shown = overview_.GetShownLane() == lane ? -1 : lane;
    overview_.ShowLane(shown);
    SetEnvelopeEditMode(shown >= 0);
    if (shown < 0 && cursorMode_ == IDM_CURSOR_AUTOMATION)
        OnCursorMode(IDM_CURSOR_EDIT);
}

void CQVTWaveEditFrame::OnShowVolumeLane()
{
    ToggleLane(AUTOMATION_VOLUME);
}

void CQVTWaveEditFrame::OnShowPanLane()
{
    ToggleLane(AUTOMATION_PAN);
}

void CQVTWaveEditFrame::OnUpdateShowVolumeLane(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!model_.nativeDsd);
    pCmdUI->SetCheck(overview_.GetShownLane() == AUTOMATION_VOLUME);
}

void CQVTWaveEditFrame::OnUpdateShowPanLane(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!model_.nativeDsd);
    pCmdUI->SetCheck(overview_.GetShownLane() == AUTOMATION_PAN);
}

void CQVTWaveEditFrame::OnOverviewZoomIn()
{
    if (overviewPane_)
        overview_.OnZoomInButton();
}

void CQVTWaveEditFrame::OnOverviewZoomOut()
{
    if (overviewPane_)
        overview_.OnZoomOutButton();
}

void CQVTWaveEditFrame::OnUpdateOverviewZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(overviewPane_ && overview_.CanZoomIn());
}

void CQVTWaveEditFrame::OnUpdateOverviewZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(overviewPane_ && overview_.CanZoomOut());
}

void CQVTWaveEditFrame::OnEnvelopeSelectAll()
{
    if (overview_.GetShownLane() >= 0)
        overview_.Envelope().SelectAll();
}

void CQVTWaveEditFrame::OnEnvelopeSelectRange()
{
    if (overview_.GetShownLane() >= 0)
        RunEnvelopeSelectRange(this, overview_.Envelope(), model_.GetLength(), model_.GetSampleRate());
}

void CQVTWaveEditFrame::OnEnvelopeUnselect()
{
    if (overview_.GetShownLane() >= 0)
        overview_.Envelope().ClearSelection();
}

void CQVTWaveEditFrame::OnUpdateEnvelopeSelect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(overview_.GetShownLane() >= 0 && overview_.Envelope().HasPoints());
}

void CQVTWaveEditFrame::OnUpdateEnvelopeUnselect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(overview_.GetShownLane() >= 0 && overview_.Envelope().HasSelection());
}

void CQVTWaveEditFrame::PushEnvelopeUndo(unsigned textId, const char* laneName)
{
    ::PushEnvelopeUndo(model_, textId, laneName);
    if (barsBound_)
        RefreshUndoHistory();
}

void CQVTWaveEditFrame::GetMasterFaderAndPan(float* fader, float* pan) const
{
    // The mixer's master strip at rest: unity gain, centred.
    *fader = 1.0f;
    *pan = 0.5f;
}

void CQVTWaveEditFrame::OnEditMarker()
{
    if (!editPane_)
        return;
    const int index = edit_.TakeContextMarker();
    MarkerEditRequest request;
    if (!model_.Markers().GetAt(index, &request.marker))
        return;
    request.captionId = IDS_MARKER_EDIT_CAPTION;
    request.documentLength = model_.GetLength();
    request.sampleRate = GetSampleRate();
    if (RunMarkerEditDialog(request, this) && ApplyMarkerEdit(model_, index, request.marker))
        model_.modified = true;
}

void CQVTWaveEditFrame::OnDeleteMarker()
{
    if (editPane_ && DeleteMarkerAsked(model_, edit_.TakeContextMarker()))
        model_.modified = true;
}

bool CQVTWaveEditFrame::SelectionZoomTarget(std::int64_t* start, std::int64_t* end, double* framesPerPixel) const
{
    std::int64_t s = -1, e = -1;
    int channel = SELECT_BOTH;
    model_.GetSelection(&s, &e, &channel);
    const bool stored = zoomStart_ != -1 && zoomEnd_ != -1;
    if (stored && (!model_.HasSelection() || (s == zoomStart_ && e == zoomEnd_))) {
        *start = zoomStart_;
        *end = zoomEnd_;
        *framesPerPixel = zoomFramesPerPixel_;
        return true;
    }
    if (!model_.HasSelection())
        return false;
    *start = s;
    *end = e;
    *framesPerPixel = edit_.framesPerPixel();
    return true;
}

void CQVTWaveEditFrame::StepSelectionZoom(double factor)
{
    std::int64_t start = -1, end = -1;
    double z = 1;
    if (!SelectionZoomTarget(&start, &end, &z))
        return;
    zoomStart_ = std::min(start, end);
    zoomEnd_ = std::max(start, end);
    zoomFramesPerPixel_ = z * factor;
    AttachDocumentToViews(FALSE);
}

void CQVTWaveEditFrame::OnZoomInSelection()
{
    std::int64_t start = -1, end = -1;
    double z = 1;
    if (SelectionZoomTarget(&start, &end, &z) && z > kMinFramesPerPixel)
        StepSelectionZoom(0.5);
}

void CQVTWaveEditFrame::OnZoomOutSelection()
{
    std::int64_t start = -1, end = -1;
    double z = 1;
    if (SelectionZoomTarget(&start, &end, &z) && z < static_cast<double>(edit_.maxFramesPerPixel()))
        StepSelectionZoom(2.0);
}

void CQVTWaveEditFrame::OnCancelZoom()
{
    zoomStart_ = zoomEnd_ = -1;
    zoomFramesPerPixel_ = 1.0;
    AttachDocumentToViews(FALSE);
}

void CQVTWaveEditFrame::OnUpdateZoomInSelection(CCmdUI* pCmdUI)
{
    std::int64_t start = -1, end = -1;
    double z = 1;
    pCmdUI->Enable(editPane_ && SelectionZoomTarget(&start, &end, &z) && z > kMinFramesPerPixel);
}

void CQVTWaveEditFrame::OnUpdateZoomOutSelection(CCmdUI* pCmdUI)
{
    std::int64_t start = -1, end = -1;
    double z = 1;
    pCmdUI->Enable(editPane_ && SelectionZoomTarget(&start, &end, &z) &&
                   z < static_cast<double>(edit_.maxFramesPerPixel()));
}

void CQVTWaveEditFrame::OnUpdateCancelZoom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(zoomStart_ != -1 && zoomEnd_ != -1);
}

namespace {

MarkerStep StepOf(UINT id)
{
    switch (id) {
    case IDM_MARKER_TOP:
        return MarkerStep::First;
    case IDM_MARKER_PREVIOUS:
        return MarkerStep::Previous;
    case IDM_MARKER_NEXT:
        return MarkerStep::Next;
    default:
        return MarkerStep::Last;
    }
}

// Shift with a selection puts a marker at each of its ends.
bool BothEnds()
{
    return ::GetKeyState(VK_SHIFT) < 0;
}

} // namespace

void CQVTWaveEditFrame::OnAddMarker()
{
    if (!model_.nativeDsd && AddMarkers(model_, BothEnds(), model_.transportRunning))
        model_.modified = true;
}

void CQVTWaveEditFrame::OnUpdateAddMarker(CCmdUI* pCmdUI)
{
    // While audio runs the cursor moves on: a marker under it is no reason to grey the item.
    pCmdUI->Enable(!model_.nativeDsd && (IsPlayerBusy() || CanAddMarkers(model_, BothEnds())));
}

void CQVTWaveEditFrame::OnGoToMarker(UINT nID)
{
    if (model_.nativeDsd || model_.HasSelection())
        return;
    if (GoToMarker(model_, StepOf(nID)) >= 0 && editPane_)
        edit_.CenterOnFrame(model_.GetCursorFrame());
    ShowShownStretch();
}

void CQVTWaveEditFrame::OnUpdateGoToMarker(CCmdUI* pCmdUI)
{
    const MarkInfoAry& markers = model_.Markers();
    const std::int64_t cursor = model_.GetCursorFrame();
    bool exists = false;
    switch (StepOf(pCmdUI->m_nID)) {
    case MarkerStep::First:
        exists = markers.GetFirst(nullptr);
        break;
    case MarkerStep::Previous:
        exists = markers.GetPrevBefore(cursor, nullptr, nullptr);
        break;
    case MarkerStep::Next:
        exists = markers.GetNextAfter(cursor, nullptr, nullptr);
        break;
    case MarkerStep::Last:
        exists = markers.GetLast(nullptr, nullptr);
        break;
    }
    pCmdUI->Enable(!model_.nativeDsd && !model_.HasSelection() && !model_.scrubbing && exists);
}

void CQVTWaveEditFrame::OnPositionInfo()
{
    positionInfo_ = positionInfo_ == 1 ? 0 : 1;
    WriteIntSetting("WAVE_EDIT_SETTING", "CURSOR_TIME", positionInfo_, kSettingsFileName, TRUE);
}

void CQVTWaveEditFrame::OnUpdatePositionInfo(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(positionInfo_ == 1);
}

void CQVTWaveEditFrame::OnZeroCrossing(UINT nID)
{
    if (!model_.nativeDsd && !IsPlaying() && !IsRecording())
        AdjustToZeroCrossings(model_, nID == IDM_EDIT_ZERO_OUTWARD);
}

void CQVTWaveEditFrame::OnUpdateZeroCrossing(CCmdUI* pCmdUI)
{
    std::int64_t playStart = -1, playEnd = -1;
    model_.GetPlayRange(&playStart, &playEnd);
    const bool range = model_.HasSelection() || (playStart != -1 && playEnd != -1 && playStart != playEnd);
    pCmdUI->Enable(!model_.nativeDsd && !IsPlaying() && !IsRecording() && range);
}

void CQVTWaveEditFrame::OnAddMarkersAtBothEnds()
{
    if (!model_.nativeDsd && AddMarkers(model_, true, model_.transportRunning))
        model_.modified = true;
}

void CQVTWaveEditFrame::OnAddDivisionMarker()
{
    if (!model_.nativeDsd && AddDivisionMarkers(model_, BothEnds(), model_.transportRunning))
        model_.modified = true;
}

void CQVTWaveEditFrame::OnAddRegionMarkers()
{
    if (!model_.nativeDsd && AddDivisionMarkers(model_, true, model_.transportRunning))
        model_.modified = true;
}
