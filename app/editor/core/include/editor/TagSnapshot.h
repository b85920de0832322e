// Deep copies of the tag records that own memory.
#pragma once

#include "editor/DsdTag.h"

// The target cleared, then the texts, the number and a new copy of every
// picture; false when memory ran out (the pictures copied so far stay).
bool CopyWaveTagInfo(DSD_TAG* target, const DSD_TAG& source);
