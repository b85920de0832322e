#include "playback/BufferSettings.h"

#include "shell/SettingsStore.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace {

std::atomic<int> g_bufferMs{250};
std::atomic<int> g_bufferCount{4};
std::atomic<bool> g_allowSlow{true};

} // namespace

void LoadWaveBufferSettings(int milliseconds, int count)
{
    if (milliseconds == -1)
        milliseconds = ReadIntSetting("Settings", "WaveBufferMS", 250, kSettingsFileName, TRUE);
    if (milliseconds != 50 && milliseconds != 100 && milliseconds != 200 && milliseconds != 250)
        milliseconds = 250;
    if (count == -1)
        count = ReadIntSetting("Settings", "NumOfWaveBuffer", 4, kSettingsFileName, TRUE);
    if (count < 2 || count > 10)
        count = 4;
    g_bufferMs = milliseconds;
    g_bufferCount = count;
    g_allowSlow = ReadIntSetting("Settings", "AllowSlowDevice", 1, kSettingsFileName, TRUE) != 0;
}

int GetWaveBufferMs()
{
    return g_bufferMs;
}

int GetWaveBufferCount()
{
    return g_bufferCount;
}

bool IsSlowDeviceAllowed()
{
    return g_allowSlow;
}

int DeviceBlockFrames(const WAVEFORMATEX& format)
{
    if (format.nBlockAlign == 0)
        return 1024;
    const std::int64_t units =
        static_cast<std::int64_t>(format.nAvgBytesPerSec) * GetWaveBufferMs() / 1000 / format.nBlockAlign / 1024;
    return static_cast<int>(std::max<std::int64_t>(units, 1)) * 1024;
}
