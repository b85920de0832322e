#include "editor/MarkerCommands.h"

#include "editor/WaveEditorModel.h"
#include "resource_bars.h"
#include "resource_editor_model.h"

#include "winui/WinApp.h"

namespace {

bool WholeSelection(const WaveEditorModel& model, std::int64_t* s, std::int64_t* e)
{
    model.GetSelection(s, e, nullptr);
    return *s != -1 && *e != -1;
}

bool FreeAt(const WaveEditorModel& model, std::int64_t frame)
{
    return model.Markers().FindInsertIndex(frame, true) != -1;
}

bool AddAtCursorOrEnds(WaveEditorModel& model, bool bothEnds, bool whileRecording, int single, int startKind,
                       int endKind)
{
    if (!CanAddMarkers(model, bothEnds))
        return false;
    std::int64_t s = 0, e = 0;
    if (!bothEnds || !WholeSelection(model, &s, &e))
        return model.AddMarker(model.GetCursorFrame(), single, whileRecording) >= 0;
    const bool first = model.AddMarker(s, startKind, whileRecording) >= 0;
    const bool second = model.AddMarker(e, endKind, whileRecording) >= 0;
    return first || second;
}

} // namespace

bool CanAddMarkers(const WaveEditorModel& model, bool bothEnds)
{
    std::int64_t s = 0, e = 0;
    if (bothEnds && WholeSelection(model, &s, &e))
        return FreeAt(model, s) || FreeAt(model, e);
    return FreeAt(model, model.GetCursorFrame());
}

bool AddMarkers(WaveEditorModel& model, bool bothEnds, bool whileRecording)
{
    return AddAtCursorOrEnds(model, bothEnds, whileRecording, MARK_GENERIC, MARK_GENERIC, MARK_GENERIC);
}

bool AddDivisionMarkers(WaveEditorModel& model, bool region, bool whileRecording)
{
    return AddAtCursorOrEnds(model, region, whileRecording, MARK_DIVISION, MARK_REGION_START, MARK_REGION_END);
}

int GoToMarker(WaveEditorModel& model, MarkerStep step)
{
    const MarkInfoAry& markers = model.Markers();
    MarkInfo found;
    int index = -1;
    bool ok = false;
    switch (step) {
    case MarkerStep::First:
        ok = markers.GetFirst(&found);
        index = 0;
        break;
    case MarkerStep::Last:
        ok = markers.GetLast(&found, &index);
        break;
    case MarkerStep::Next:
        ok = markers.GetNextAfter(model.GetCursorFrame(), &found, &index);
        break;
    case MarkerStep::Previous:
        ok = markers.GetPrevBefore(model.GetCursorFrame(), &found, &index);
        break;
    }
    if (!ok)
        return -1;
    model.SetCursorIfNoSelection(found.position);
    return index;
}

bool DeleteMarkerAsked(WaveEditorModel& model, int index)
{
    if (index < 0 || index >= model.Markers().GetCount())
        return false;
    if (AfxMessageBox(IDS_EDIT_DELETE_MARKER_QUESTION, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    model.Markers().RemoveAt(index);
    model.NotifyMarkersChanged();
    return true;
}

bool ApplyMarkerEdit(WaveEditorModel& model, int index, const MarkInfo& edited)
{
    MarkInfoAry& markers = model.Markers();
    const MarkInfo* before = markers.At(index);
    if (!before)
        return false;
    if (edited.position == before->position) {
        markers.SetName(index, edited.name);
        markers.SetPicture(index, edited.picture);
        markers.SetTexts(index, edited.firstText.c_str(), edited.secondText.c_str());
        markers.SetType(index, edited.type);
    } else {
        if (markers.FindInsertIndex(edited.position, true) < 0) {
            AfxMessageBox(IDS_MARKER_ALREADY_THERE, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        MarkInfo moved = edited;
        moved.state = before->state;
        markers.Replace(&index, moved);
    }
    model.NotifyMarkersChanged();
    return true;
}

bool DivisionPlan::PartRange(int index, std::int64_t length, std::int64_t* from, std::int64_t* to) const
{
    if (index < 0 || index >= parts)
        return false;
    const MarkInfo* before = index > 0 ? divisions.At(index - 1) : nullptr;
    const MarkInfo* after = divisions.At(index);
    *from = before ? before->position : 0;
    *to = after ? after->position : length;
    return true;
}

bool DivisionPlan::RegionRange(int index, std::int64_t* from, std::int64_t* to) const
{
    const MarkInfo* start = regions.At(2 * index);
    const MarkInfo* end = regions.At(2 * index + 1);
    if (!start || !end)
        return false;
    *from = start->position;
    *to = end->position;
    return true;
}

int CollectDivisionPoints(const MarkInfoAry& markers, std::int64_t length, DivisionPlan* plan)
{
    plan->divisions.RemoveAll();
    plan->regions.RemoveAll();
    plan->parts = 1;
    plan->regionCount = 0;
    std::int64_t last = 0;
    std::int64_t open = -1;
    auto closeRegion = [&](std::int64_t at) {
        if (open >= 0 && open < at) {
            plan->regions.AppendUnsorted(open, "S", MARK_REGION_START);
            plan->regions.AppendUnsorted(at, "E", MARK_REGION_END);
            ++plan->regionCount;
        }
    };
    for (int i = 0; i < markers.GetCount(); ++i) {
        const MarkInfo* m = markers.At(i);
        switch (m->type) {
        case MARK_DIVISION:
            if (last < m->position && m->position < length) {
                plan->divisions.AppendUnsorted(m->position, "D", MARK_DIVISION);
                last = m->position;
                ++plan->parts;
            }
            break;
        case MARK_REGION_START:
            closeRegion(m->position);
            open = m->position;
            break;
        case MARK_REGION_END:
            closeRegion(m->position);
            open = -1;
            break;
        default:
            break;
        }
    }
    closeRegion(length);
    const bool divide = plan->parts >= 2;
    const bool extract = plan->regionCount >= 1;
    if (divide && !extract)
        return DIVISION_DIVIDE;
    if (extract && !divide)
        return DIVISION_EXTRACT_REGIONS;
    if (!divide)
        return DIVISION_NONE;
    switch (AfxMessageBox(IDS_EDIT_DIVISION_PRIORITY, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return DIVISION_DIVIDE;
    case IDNO:
        return DIVISION_EXTRACT_REGIONS;
    default:
        return DIVISION_NONE;
    }
}
