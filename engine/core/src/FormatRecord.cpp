#include "VxWaveCore/FormatRecord.h"

CQVTWAVEFORMATEX::CQVTWAVEFORMATEX(WORD channels, DWORD samplesPerSec, WORD bitsPerSample, int isFloat)
{
    Set(channels, samplesPerSec, bitsPerSample, isFloat);
}

void CQVTWAVEFORMATEX::Set(WORD channels, DWORD samplesPerSec, WORD bitsPerSample, int isFloat)
{
    nChannels = channels;
    nSamplesPerSec = samplesPerSec;
    wBitsPerSample = bitsPerSample;
    wFormatTag = isFloat ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM;
    nBlockAlign = static_cast<WORD>((channels * bitsPerSample) / 8);
    nAvgBytesPerSec = nBlockAlign * samplesPerSec;
    cbSize = 0;
}

int CQVTWAVEFORMATEX::IsValidFormatTag() const
{
    return wFormatTag == WAVE_FORMAT_PCM ? 1 : 0;
}

int CQVTWAVEFORMATEX::IsValidChannel() const
{
    return nChannels == 1 || nChannels == 2 ? 1 : 0;
}

int CQVTWAVEFORMATEX::IsValidSamplesPerSec() const
{
    for (DWORD rate : m_dwSamplesPerSec)
        if (rate == nSamplesPerSec)
            return 1;
    return 0;
}

int CQVTWAVEFORMATEX::IsValidBitsPerSample() const
{
    return wBitsPerSample == 8 || wBitsPerSample == 16 || wBitsPerSample == 24 ? 1 : 0;
}

int CQVTWAVEFORMATEX::GetNearestSamplesPerSec() const
{
    for (DWORD rate : m_dwSamplesPerSec)
        if (rate >= nSamplesPerSec)
            return static_cast<int>(rate);
    // Above the table the editor falls back to its everyday rate.
    return 44100;
}

void CQVTWAVEFORMATEX::Adjust()
{
    WORD channels = 2;
    DWORD rate = static_cast<DWORD>(GetNearestSamplesPerSec());
    WORD bits = 16;
    if (IsValidFormatTag()) {
        if (IsValidChannel())
            channels = nChannels;
        if (IsValidSamplesPerSec())
            rate = nSamplesPerSec;
        if (IsValidBitsPerSample())
            bits = wBitsPerSample;
    }
    Set(channels, rate, bits, 0);
}
