// The two public openers: the 64-bit one for every wave form, the 32-bit one
// for classic RIFF and the big-endian formats.
#include <cstdint>

#include "AiffAuRead.h"
#include "VxWaveCore/WaveFile.h"
#include "WaveOpenCore.h"

namespace {

bool OpensAsWave(AudioFileKind kind)
{
    switch (kind) {
    case AUDIOFILE_OTHER:
    case AUDIOFILE_WAV:
    case AUDIOFILE_DSF:
    case AUDIOFILE_DFF:
    case AUDIOFILE_WSD:
    case AUDIOFILE_RF6:
        return true;
    default:
        return false;
    }
}

template <class T>
void Put(T* out, T value)
{
    if (out)
        *out = value;
}

// The 32-bit open says when the data it reports runs past the file's end.
bool DataRunsPastEnd(HFILE_D file, const WaveOpenResult& wave)
{
    const std::int64_t here = mmioSeek_D(file, 0, SEEK_CUR_MMIO);
    const std::int64_t length = mmioSeek_D(file, 0, SEEK_END_MMIO);
    mmioSeek_D(file, here, SEEK_SET_MMIO);
    const auto dataEnd = static_cast<DWORD>(static_cast<DWORD>(wave.dataPosition) +
                                            static_cast<DWORD>(wave.totalSamples) * wave.fileBlockAlign);
    return dataEnd != 0xFFFFFFFFu && dataEnd > wave.dataChunkSize && static_cast<std::int64_t>(dataEnd) > length;
}

} // namespace

HFILE_D wvOpenFileAndSeek_D(const char* path, std::int64_t startSample, WAVEFORMATEX* format,
                            std::int64_t* totalSamples, std::int64_t* dataPosition, DWORD openFlags,
                            MMCKINFO_D* container, MMCKINFO_D* chunk, DWORD* sampleCode, int* status, int /*unused*/,
                            std::int64_t* ds64Position)
{
    if (!OpensAsWave(wvGetAudioFileKind(path, 0))) {
        // AIFF and AU count in 32 bits: a start outside them lies beyond the end.
        if (startSample < 0 || startSample > static_cast<std::int64_t>(0xFFFFFFFFu)) {
            Put(status, static_cast<int>(WAVEEDOPEN_OK));
            return 0;
        }
        DWORD total = 0;
        DWORD position = 0;
        const HFILE_D file = wvOpenFileAndSeek(path, static_cast<DWORD>(startSample), format, &total, &position,
                                               openFlags, container, chunk, sampleCode, status);
        Put(totalSamples, static_cast<std::int64_t>(total));
        Put(dataPosition, static_cast<std::int64_t>(position));
        return file & 0xFFFFFFFFu;
    }

    WaveOpenResult wave;
    const HFILE_D file = OpenWaveAtSample(path, startSample, openFlags, WaveContainers::RiffRf64OrQrif, container,
                                          chunk, &wave, status);
    if (wave.described) {
        Put(format, wave.format);
        Put(totalSamples, wave.totalSamples);
        Put(dataPosition, wave.dataPosition);
        if (wave.ds64Position != 0)
            Put(ds64Position, wave.ds64Position);
    }
    if (file)
        Put(sampleCode, static_cast<DWORD>(WVSAMPLE_WAVE));
    return file;
}

HFILE_D wvOpenFileAndSeek(const char* path, DWORD startSample, WAVEFORMATEX* format, DWORD* totalSamples,
                          DWORD* dataPosition, DWORD openFlags, MMCKINFO_D* container, MMCKINFO_D* chunk,
                          DWORD* sampleCode, int* status)
{
    switch (wvGetAudioFileKind(path, 0)) {
    case AUDIOFILE_OTHER:
    case AUDIOFILE_WAV:
        break;
    case AUDIOFILE_AIFF:
        return OpenAiffAtSample(path, startSample, format, totalSamples, dataPosition, openFlags, sampleCode, status);
    case AUDIOFILE_AU:
        return OpenSndAtSample(path, startSample, format, totalSamples, dataPosition, openFlags, sampleCode, status);
    default:
        Put(status, static_cast<int>(WAVEEDOPEN_CANNOTREAD));
        return 0;
    }

    WaveOpenResult wave;
    const HFILE_D file = OpenWaveAtSample(path, startSample, openFlags, WaveContainers::ClassicRiffOnly, container,
                                          chunk, &wave, status);
    if (wave.described) {
        Put(format, wave.format);
        Put(totalSamples, static_cast<DWORD>(wave.totalSamples));
        Put(dataPosition, static_cast<DWORD>(wave.dataPosition));
    }
    if (!file)
        return 0;
    Put(sampleCode, static_cast<DWORD>(WVSAMPLE_WAVE));
    if (DataRunsPastEnd(file, wave))
        Put(status, static_cast<int>(WAVEEDOPEN_DATAPASTEND));
    return file;
}
