// The mixer window's side of the mixer-state blob that travels with every
// undo record. The blob's bytes are the mixer's own; the editor keeps them
// opaque.
#pragma once

#include "win32/types.h"

#include <vector>

class WaveEditorModel;

class MixerStateLink {
public:
    virtual ~MixerStateLink() = default;
    virtual bool IsPlayerBusy() = 0;
    // The serialised state; empty when the mixer has none.
    virtual std::vector<unsigned char> SerialiseState() = 0;
    // state null and size 0 reset the mixer.
    virtual void ApplyState(const unsigned char* state, int size, DWORD sampleRate) = 0;
};

// The mixer registers itself; without one the blob is left as it is.
void SetMixerStateLink(MixerStateLink* link);

// The blob becomes the mixer's state (length, then bytes) unless audio runs.
void CaptureMixerState(WaveEditorModel& model);
// Hands the blob back to the mixer unless audio runs.
void ApplyMixerState(WaveEditorModel& model);
