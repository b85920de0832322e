// Reading samples into another PCM format.
#include <algorithm>
#include <cstring>

#include "VxWaveCore/SampleConversion.h"
#include "VxWaveCore/WaveFile.h"

namespace {

// Bytes per frame as the converter lays them out; 0 for a format it cannot take.
int FrameBytes(const WAVEFORMATEX& format)
{
    const int bits = format.wBitsPerSample;
    const bool bitsOk = bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool channelsOk = format.nChannels == 1 || format.nChannels == 2;
    return bitsOk && channelsOk ? bits / 8 * format.nChannels : 0;
}

} // namespace

int wvRead(HFILE_D file, DWORD sampleCode, const WAVEFORMATEX* destinationFormat, void* destination,
           const WAVEFORMATEX* sourceFormat, void* readBuffer, int destinationLength, int frameCount, int byteCount)
{
    if (!destinationFormat || !sourceFormat || !destination || !readBuffer || byteCount <= 0 ||
        destinationLength < 0)
        return 0;
    const int sourceFrame = FrameBytes(*sourceFormat);
    const int destinationFrame = FrameBytes(*destinationFormat);
    if (sourceFrame == 0 || destinationFrame == 0)
        return 0;

    int bits = 0;
    const int read = _wvRead(file, sampleCode, nullptr, readBuffer, &bits, byteCount);
    const bool shortRead = read < byteCount;
    int frames = shortRead ? read / sourceFrame : frameCount;
    // Never past either buffer, whatever frame count was asked for.
    frames = std::clamp(frames, 0, std::min(byteCount / sourceFrame, destinationLength / destinationFrame));

    auto* out = static_cast<unsigned char*>(destination);
    ChangeBitSizeAndChannels(out, destinationFormat->nChannels, destinationFormat->wBitsPerSample,
                             destinationFormat->wFormatTag == WAVE_FORMAT_IEEE_FLOAT,
                             static_cast<const unsigned char*>(readBuffer), sourceFormat->nChannels,
                             sourceFormat->wBitsPerSample, sourceFormat->wFormatTag == WAVE_FORMAT_IEEE_FLOAT,
                             frames);
    if (shortRead) {
        const int filled = frames * destinationFrame;
        const int silence = destinationFormat->wBitsPerSample == 8 ? 128 : 0;
        std::memset(out + filled, silence, static_cast<std::size_t>(destinationLength - filled));
    }
    return read;
}
