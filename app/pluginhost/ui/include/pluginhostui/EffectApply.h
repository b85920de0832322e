// Applying the preview slot's plug-in to a range of a wave document: the
// range is rendered through the slot into a work file, which replaces the
// range in the channels chosen, as one undo step.
#pragma once

#include "playback/WaveOperationController.h"

#include <cstdint>
#include <string>

class WaveEditorModel;

enum EffectChannelMode : int { kEffectLeftOnly = 1, kEffectRightOnly = 2, kEffectBothChannels = 3 };

struct EffectApplyRequest {
    std::int64_t start = -1; // -1: the document's start
    std::int64_t end = -1;   // -1: the document's end
    int channelMode = kEffectBothChannels;
    std::string pluginName; // named in the undo record
    WaveProgressFunction progress = nullptr;
    WaveProgressContext* progressContext = nullptr;
};

// 1 applied, 2 cancelled (nothing changed), 0 failed after a message
// (nothing changed). The rendered file stays as the source of the new segments.
int ApplyPreviewEffect(WaveEditorModel& model, CWaveOperationController& controller, const EffectApplyRequest& request,
                       std::string* renderedPath = nullptr);
