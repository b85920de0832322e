// Fader and pan moves of the mixer recorded into the active editor's lanes
// while it plays, under the automation player's lock.
#pragma once

class WaveEditorModel;

// lane 0 volume, 1 pan. Only while the player's write switch is on and the
// editor plays; the first write of a playback anchors the lane at frame 0,
// later ones replace what lies between the last write and the play cursor.
void RecordAutomationPoint(WaveEditorModel& model, int lane, float value);
