// Format queries: open at sample 0, report, close.
#include "VxWaveCore/WaveFile.h"

namespace {

template <class T>
void Put(T* out, T value)
{
    if (out)
        *out = value;
}

template <class Count>
void Report(const WAVEFORMATEX& format, DWORD code, Count total, Count position, DWORD* samplesPerSec,
            WORD* channels, WORD* bitsPerSample, Count* totalSamples, Count* dataPosition, WORD* formatTag,
            DWORD* sampleCode)
{
    Put(samplesPerSec, format.nSamplesPerSec);
    Put(channels, format.nChannels);
    Put(bitsPerSample, format.wBitsPerSample);
    Put(totalSamples, total);
    Put(dataPosition, position);
    Put(formatTag, format.wFormatTag);
    Put(sampleCode, code);
}

} // namespace

int GetWaveAttr_D(const char* path, DWORD* samplesPerSec, WORD* channels, WORD* bitsPerSample,
                  std::int64_t* totalSamples, std::int64_t* dataPosition, WORD* formatTag, DWORD* sampleCode,
                  int /*unused*/)
{
    WAVEFORMATEX format{};
    std::int64_t total = 0;
    std::int64_t position = 0;
    DWORD code = 0;
    int status = WAVEEDOPEN_CANNOTREAD;
    const HFILE_D file =
        wvOpenFileAndSeek_D(path, 0, &format, &total, &position, 0, nullptr, nullptr, &code, &status);
    if (file) {
        mmioClose_D(file, 0);
        Report(format, code, total, position, samplesPerSec, channels, bitsPerSample, totalSamples, dataPosition,
               formatTag, sampleCode);
    }
    return status;
}

int GetWaveAttr(const char* path, DWORD* samplesPerSec, WORD* channels, WORD* bitsPerSample, DWORD* totalSamples,
                DWORD* dataPosition, WORD* formatTag, DWORD* sampleCode, int /*unused*/)
{
    WAVEFORMATEX format{};
    DWORD total = 0;
    DWORD position = 0;
    DWORD code = 0;
    int status = WAVEEDOPEN_CANNOTREAD;
    const HFILE_D file = wvOpenFileAndSeek(path, 0, &format, &total, &position, 0, nullptr, nullptr, &code, &status);
    if (file) {
        mmioClose_D(file, 0);
        Report(format, code, total, position, samplesPerSec, channels, bitsPerSample, totalSamples, dataPosition,
               formatTag, sampleCode);
    }
    return status;
}
