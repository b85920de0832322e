// The pointer shapes of the waveform panes by their resource numbers. The UI
// layer has only the system's standard shapes, so each stands for the one
// closest in meaning.
#pragma once

#include "winui/afxwin.h"

enum EditorPointer : int {
    kPointerGrab = 810,       // the overview's mark and the hand tool
    kPointerLeftLane = 811,   // a selection of the left channel only
    kPointerRightLane = 812,  // a selection of the right channel only
    kPointerVerticalZoom = 813,
    kPointerZoomIn = 814,
    kPointerEnvelopeInput = 816,
    kPointerZoomOut = 817,
};

HCURSOR LoadEditorPointer(EditorPointer pointer);
