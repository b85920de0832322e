// What the workers' "done" messages to the main frame carry (message 0x844).
#pragma once

#include "shellui/MainFrame.h"
#include "midi/MidiPlayerState.h"
#include "playback/WaveOperationController.h"

// A MIDI song finished rendering: the player's state as the renderer left it.
struct MidiRenderDoneBlock : OperationProgressBlock {
    MidiPlayerState state;
};

// A render or process output operation ended; the controller holds its result.
struct OutputOperationDoneBlock : OperationProgressBlock {};
