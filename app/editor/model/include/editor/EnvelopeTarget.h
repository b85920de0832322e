// The overview's automation lane as the target of the editing commands:
// while the frame's envelope edit flag is set, Cut, Trim, Copy, Paste, Erase
// and Merge go to the lane's envelope editor instead of the audio. The
// frame hands the model a target while the overview shows a lane.
#pragma once

#include <cstdint>

class WaveEditorModel;

class EnvelopeCommandTarget {
public:
    virtual ~EnvelopeCommandTarget() = default;
    virtual void Cut() = 0;
    virtual void Trim() = 0;
    virtual void CopySelection() = 0;
    // The automation clipboard's points at frame.
    virtual void Paste(std::int64_t frame) = 0;
    virtual void Erase() = 0;
};

// The target the editing commands go to: the model's when its envelope
// edit flag is set, else null.
EnvelopeCommandTarget* EnvelopeCommandsTarget(const WaveEditorModel& model);

// The undo record of an envelope edit: the description of textId
// formatted with the lane's name, the automation track with it.
void PushEnvelopeUndo(WaveEditorModel& model, unsigned textId, const char* laneName);
