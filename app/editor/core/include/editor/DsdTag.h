// The tag record of a DSD file is the DSD codec library's: texts in fixed
// 514-byte fields and a list of pictures that the record owns.
#pragma once

#include "VxDSD/DsdRecords.h"

// Clears the record: texts, number and picture list.
void ClearWaveTagInfo(DSD_TAG* tag);
