// When the overview's pointer tip shows, and what it says: the position
// under the mouse, or the envelope's position and value while a lane is
// shown.
#pragma once

#include "winui/afxwin.h"

#include <string>

class CQVTWaveEditor;
class EnvelopeEditor;

struct OverviewTipState {
    bool playingOrRecording = false;
    // The frame's "Cursor Position Information" setting.
    bool positionInfo = false;
    UINT cursorMode = 0;
    bool envelopeDrag = false;
};

// lane: the envelope editor while a lane is shown, else null. Empty while
// the tip is off: during playback and recording, outside the wave area,
// right of the document's last pixel, and unless the setting is on, the
// lane takes input, or in the Edit mode a handle is under the mouse or a
// point is dragged.
std::string OverviewTipText(const CQVTWaveEditor& pane, const EnvelopeEditor* lane, const OverviewTipState& state,
                            CPoint point);
