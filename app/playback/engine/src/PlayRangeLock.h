// The one lock of every source read and every play-range change.
#pragma once

#include "VxWaveCore/Locks.h"

CQVTCritSec& PlayRangeLock();
