#include "cdmodel/CdSourceInfo.h"

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/WaveFile.h"

#include <algorithm>
#include <cctype>

namespace {

std::string LowerExtension(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

} // namespace

CdSourceKind DetectCdSourceKind(const std::string& path)
{
    switch (wvGetAudioFileKind(path.c_str(), 0)) {
    case AUDIOFILE_MP3:
        return CdSourceKind::Mp3;
    case AUDIOFILE_AIFF:
        return CdSourceKind::Aiff;
    case AUDIOFILE_3GP:
    case AUDIOFILE_3G2:
    case AUDIOFILE_AAC:
        return CdSourceKind::Mp4Aac;
    case AUDIOFILE_DSF:
    case AUDIOFILE_DFF:
    case AUDIOFILE_WSD:
        return CdSourceKind::Dsd;
    case AUDIOFILE_WAV:
    case AUDIOFILE_RF6: {
        WAVEFORMATEX format{};
        int status = 0;
        HFILE_D file = wvOpenFileAndSeek_D(path.c_str(), 0, &format, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                           &status);
        if (file)
            mmioClose_D(file, 0);
        if (file && format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT)
            return CdSourceKind::FloatWave;
        return CdSourceKind::PcmWave;
    }
    default:
        break;
    }
    const std::string ext = LowerExtension(path);
    if (ext == "flac")
        return CdSourceKind::Flac;
    if (ext == "ogg" || ext == "oga")
        return CdSourceKind::Ogg;
    if (ext == "m4a" || ext == "mp4")
        return CdSourceKind::Mp4Aac;
    return CdSourceKind::Other;
}

bool GetCdSourceInfo(const std::string& path, CdSourceInfo* info)
{
    *info = CdSourceInfo{};
    info->kind = DetectCdSourceKind(path);
    if (info->kind != CdSourceKind::PcmWave && info->kind != CdSourceKind::Aiff)
        return false;
    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    int status = 0;
    HFILE_D file =
        wvOpenFileAndSeek_D(path.c_str(), 0, &format, &frames, nullptr, 0, nullptr, nullptr, nullptr, &status);
    if (!file)
        return false;
    mmioClose_D(file, 0);
    if (format.wFormatTag != WAVE_FORMAT_PCM || format.nSamplesPerSec == 0)
        return false;
    info->rate = static_cast<int>(format.nSamplesPerSec);
    info->channels = format.nChannels;
    info->bits = format.wBitsPerSample;
    info->lengthMs = static_cast<int>(frames * 1000 / format.nSamplesPerSec);
    return true;
}
