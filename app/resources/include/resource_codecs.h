// String ids of the wave readers and compressed-wave converters.
#pragma once

#define IDS_WAVE_DATA_PROBLEMS 21389
#define IDS_WAVE_OPEN_FAILED 21775
#define IDS_WAVE_CANNOT_DECODE 21776
#define IDS_G72X_NOT_8K_MONO 21777
