// The pointer shapes of the waveform panes by their resource numbers, drawn
// by the program: black outlines on white, each with its hot spot.
#pragma once

#include "winui/afxwin.h"

enum EditorPointer : int {
    kPointerGrab = 810,       // the overview's mark and the hand tool
    kPointerLeftLane = 811,   // a selection of the left channel only
    kPointerRightLane = 812,  // a selection of the right channel only
    kPointerVerticalZoom = 813,
    kPointerZoomIn = 814,
    kPointerEnvelopeInput = 816, // also the pen away from the line
    kPointerZoomOut = 817,
};

// Made on first use and kept for the process.
HCURSOR LoadEditorPointer(EditorPointer pointer);
