// The units the wave editors' rulers show, chosen in the frame's View menu
// and read by every editor.
#pragma once

#include "win32/types.h"

// Both clear: time; beats set: beats whatever the other; samples alone: samples.
struct HorizontalRulerUnitFlags {
    BOOL samples = FALSE;
    BOOL beats = FALSE;
};
extern HorizontalRulerUnitFlags HorizontalRulerUnit;
// Set: decibel; clear: percent.
extern BOOL VerticalRulerUnit;
