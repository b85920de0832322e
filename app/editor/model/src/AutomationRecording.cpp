#include "editor/AutomationRecording.h"

#include "document/AutomationPlayer.h"
#include "editor/WaveEditorModel.h"

void RecordAutomationPoint(WaveEditorModel& model, int lane, float value)
{
    if (!GetAutomationPlayer().writeEnabled.load() || !model.transportRunning ||
        (lane != AUTOMATION_VOLUME && lane != AUTOMATION_PAN))
        return;
    CAutomationTrack& track = model.Automation();
    AutomationCursor& cursor = model.LaneCursor(lane);
    const std::int64_t p = model.playCursor < 0 ? 0 : model.playCursor;
    // The worker may be reading this track for the output fader.
    AutomationEditGuard guard(&track);
    std::int64_t& last = model.lastAutomationWrite[lane];
    if (last == -1) {
        AutomationData first;
        if (track.GetPointCount(lane) == 0 || !track.GetPoint(lane, 0, &first) || first.position > 0)
            track.InsertPoint(lane, 0, {value, 0, 0});
    } else {
        cursor.RemoveRange(last, p);
    }
    last = p + 1;
    cursor.Seek(p);
    cursor.Put({value, p, 0});
}
