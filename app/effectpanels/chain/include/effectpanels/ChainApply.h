// Applying the restoration chain to a range of a wave document: the range is
// rendered through chain 0 (its latency taken off by the render) into a work
// file that replaces the range in the chosen channels, as one undo step.
// Markers and the selection stay where they are.
#pragma once

#include "playback/WaveOperationController.h"

#include <cstdint>

class WaveEditorModel;

struct ChainApplyRequest {
    std::int64_t start = -1; // -1: the document's start
    std::int64_t end = -1;   // -1: the document's end
    int channelMode = 3;     // 1 left, 2 right, 3 both
    WaveProgressFunction progress = nullptr;
    WaveProgressContext* progressContext = nullptr;
};

// Refuses rates below 44100 (string 21755) and above 192000 (21741) with a
// message. 1 applied, 2 cancelled, 0 refused or failed (nothing changed).
int ApplyRestorationChain(WaveEditorModel& model, CWaveOperationController& controller,
                          const ChainApplyRequest& request);
// 0 when the rate can be worked on, else the message shown (21755 or 21741).
int CheckRestorationRate(std::uint32_t rate);
