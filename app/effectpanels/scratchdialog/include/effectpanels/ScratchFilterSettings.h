// The scratch filter's remembered threshold, depth and preview length in
// the main settings file; "Multiple processing" is never stored.
#pragma once

struct ScratchFilterSettings {
    int threshold = 6;  // dB, 0..20
    int depth = 25;     // dB, 0..40
    int playTime = 10;  // seconds of preview, 10..60
};

ScratchFilterSettings ReadScratchFilterSettings();
void WriteScratchFilterSettings(const ScratchFilterSettings& settings);
