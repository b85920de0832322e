// The selection commands of a wave editor that need no dialog or window:
// Unselect, the Select Range dialog's result, and moving the selection (or,
// without one, the play range) to zero crossings.
#pragma once

#include <cstdint>

class WaveEditorModel;

// Nothing while the frame plays, records, scrubs or previews.
bool UnselectIfIdle(WaveEditorModel& model);
// The dialog's range and channel buttons (1091 left, 1092 right, others
// both); a mono document always selects both.
void ApplySelectRange(WaveEditorModel& model, std::int64_t start, std::int64_t end, int channelButton);
// True when an end moved.
bool AdjustToZeroCrossings(WaveEditorModel& model, bool outward);
