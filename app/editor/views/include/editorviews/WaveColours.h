// The colours a waveform pane draws with: its set (overview or edit window)
// of the process-wide table that the colour settings edit.
#pragma once

#include "winui/WinTypes.h"

enum class WaveColour {
    LeftWave = 0,
    RightWave,
    Cursor,
    GuideText,
    GuideLine,
    GuideBack,
    Centre,
    WaveBack,
    WaveOverBack,
    WaveValue,
    WaveSelectZoom,
};

// colourSet 0: the overview's keys, 1: the "_EDIT" keys.
COLORREF PaneColour(int colourSet, WaveColour which);
COLORREF VolumeEnvelopeColour();
COLORREF PanEnvelopeColour();

// Reads all 24 keys of "WINDOW_COLOR" (the table's values as defaults) and
// writes them back, so the settings file always holds them.
void LoadWaveColourTable();
