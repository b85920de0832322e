#include "document/CompressedWaveConversion.h"

#include "ConvertAcmWave.h"

int ConvertCompressedWave(LPCSTR targetPath, LPCSTR sourcePath, ConvertProgress* progress, WORD tag)
{
    if (targetPath == nullptr || sourcePath == nullptr)
        return 0;
    switch (tag) {
    case WAVE_FORMAT_ADPCM:
    case WAVE_FORMAT_DVI_ADPCM:
        return ConvertAdpcmWave(targetPath, sourcePath, progress, tag);
    case WAVE_FORMAT_ALAW:
    case WAVE_FORMAT_MULAW:
        return ConvertG711Wave(targetPath, sourcePath, progress);
    case WAVE_FORMAT_G721_ADPCM:
    case WAVE_FORMAT_G726_ADPCM:
        return ConvertG72xWave(targetPath, sourcePath, progress, tag);
    default:
        return 0;
    }
}

int ConvertWaveToPcmFile(LPCSTR targetPath, LPCSTR sourcePath, WORD tag)
{
    return ConvertCompressedWave(targetPath, sourcePath, nullptr, tag);
}
