#include "WaveFileProbe.h"

#include "document/WaveHeaderReaders.h"

#include "VxWaveCore/WaveFile.h"

int ProbeWaveFile(const char* path, DWORD* rate, WORD* channels, WORD* bits, std::int64_t* frames,
                  std::int64_t* dataOffset)
{
    if (!path || !*path)
        return WAVEEDOPEN_CANNOTREAD;
    WAVEFORMATEX format{};
    std::int64_t total = 0;
    std::int64_t offset = 0;
    int status = WAVEEDOPEN_CANNOTREAD;
    const HFILE_D file =
        wvOpenFileAndSeek_D(path, 0, &format, &total, &offset, 0, nullptr, nullptr, nullptr, &status);
    if (file == 0)
        return status == WAVEEDOPEN_OK ? WAVEEDOPEN_NOTUSABLE : status;
    mmioClose_D(file, 0);
    if (rate)
        *rate = format.nSamplesPerSec;
    if (channels)
        *channels = format.nChannels;
    if (bits)
        *bits = format.wBitsPerSample;
    if (frames)
        *frames = WaveFramesHeld(path, total, offset, format.nBlockAlign);
    if (dataOffset)
        *dataOffset = offset;
    if (format.wBitsPerSample == 32 && format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT)
        return WAVEEDOPEN_NOTUSABLE;
    return status;
}
