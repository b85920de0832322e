// What the recording page asks of the peak cache.
#pragma once

#include "win32/types.h"

// Stands in until the recording peak feed exists: whether recorded blocks
// feed the peak cache.
void SetRecordingPeakFeed(BOOL feed);
