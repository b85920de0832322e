// Engine-wide buffer settings of device output and input.
#pragma once

#include "win32/mmreg.h"

// -1 reads "Settings"/"WaveBufferMS" (50, 100, 200 or 250, else 250) and
// "Settings"/"NumOfWaveBuffer" (2..10, else 4); "AllowSlowDevice" is always read.
void LoadWaveBufferSettings(int milliseconds, int count);
int GetWaveBufferMs();
int GetWaveBufferCount();
bool IsSlowDeviceAllowed();
// Frames of one device block: whole 1024-frame units of the buffer time, at least one.
int DeviceBlockFrames(const WAVEFORMATEX& format);
