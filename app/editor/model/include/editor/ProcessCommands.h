// The Process menu's commands. None writes a source file: each renders the
// affected frames into a new work file (own 64-bit layout) and splices it
// into the segment lists by the selection's channel, after pushing an undo
// record. Results: 1 done, 0 not done.
#pragma once

#include <cstdint>

class WaveEditorModel;

// gain in percent (100 leaves samples as they are) when curve is 0; else a
// fade in (fadeOut 0) or out along x^(1/curve) between the two levels
// (percent; both -1 for 0 .. 100).
int ApplyGainToSelection(WaveEditorModel& model, double gain, unsigned undoId, double curve, int fadeOut,
                         int startLevel, int endLevel);
// The selection's peak (in 16-bit units, over the channels it names) is
// brought to target percent of full scale. A silent selection is left alone.
int NormalizeSelection(WaveEditorModel& model, double target);
int ReverseSelection(WaveEditorModel& model);
// Every sample negated; the most negative value of a width becomes the
// largest positive one, 8-bit samples turn about 128.
int InvertSelectionPhase(WaveEditorModel& model);
// Left and right lists exchanged over the selection.
int ExchangeChannels(WaveEditorModel& model);

enum SilencePlace : int {
    SILENCE_AT_CURSOR = 0,
    SILENCE_AT_END = 1,
    SILENCE_AT_DIVISIONS = 2,
    SILENCE_AT_MARKERS = 3,
};
// channel: 0 left, 1 right, 2 both (stereo only). The whole growth is
// checked before anything is inserted or moved.
int InsertSilence(WaveEditorModel& model, std::int64_t frames, int place, int channel);

// Per-channel DC offset of the whole document in percent (0 when there is
// none worth removing) and its sign.
struct DcOffset {
    double percent[2] = {0.0, 0.0};
    bool positive[2] = {true, true};
    bool Any() const { return percent[0] != 0.0 || percent[1] != 0.0; }
};
// Measures the means over the whole document; false when cancelled or unreadable.
bool MeasureDcOffset(const WaveEditorModel& model, DcOffset* offset);
// Asks the question and, on Yes, writes a corrected copy of the whole
// document and splices it (undo record without a selection).
int RemoveDcOffset(WaveEditorModel& model);
