#include "cdmodel/CdSourceInfo.h"
#include "cdmodel/CdWaveFile.h"
#include "cdmodel/LevelMaximiser.h"
#include "cdprepare/CdTrackPreparation.h"

#include "media/AudioTrackReader.h"

#include <vector>

bool RenderToCdFormat(const std::string& source, const std::string& target,
                      const std::function<int(long long done, long long total)>& progress,
                      MaximiseAnalyser* analyser)
{
    mediaplatform::AudioTrackReader reader;
    if (!reader.Open(source.c_str()))
        return false;
    WAVEFORMATEX cd{};
    cd.wFormatTag = WAVE_FORMAT_PCM;
    cd.nChannels = 2;
    cd.nSamplesPerSec = 44100;
    cd.wBitsPerSample = 16;
    cd.nBlockAlign = 4;
    cd.nAvgBytesPerSec = 44100 * 4;
    if (!reader.SetOutputFormat(cd))
        return false;
    // Duration in 100-ns units, as frames for the progress figure.
    const long long total = reader.DurationHns() > 0 ? reader.DurationHns() * 441 / 100000 : 0;
    CdWaveWriter writer;
    if (!writer.Create(target, 44100, 2, 16))
        return false;
    std::vector<std::uint8_t> bytes;
    std::vector<std::int32_t> samples;
    long long done = 0;
    for (;;) {
        const int got = reader.NextSample(bytes);
        if (got < 0)
            return false; // the writer deletes its file
        if (got == 0)
            break;
        const std::size_t count = bytes.size() / 2;
        samples.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = static_cast<std::int16_t>(bytes[i * 2] | (bytes[i * 2 + 1] << 8));
        if (!writer.Write(samples.data(), static_cast<std::int64_t>(count / 2)))
            return false;
        if (analyser != nullptr)
            analyser->Add(samples.data(), static_cast<std::int64_t>(count / 2), 2);
        done += static_cast<long long>(count / 2);
        if (progress && !progress(done, std::max(total, done)))
            return false;
    }
    return writer.Finish();
}

bool ProbeCdSource(const std::string& path, CdSourceInfo* info)
{
    if (GetCdSourceInfo(path, info))
        return true;
    const CdSourceKind kind = info->kind;
    mediaplatform::AudioTrackReader reader;
    if (!reader.Open(path.c_str()))
        return false;
    *info = CdSourceInfo{};
    info->kind = kind == CdSourceKind::PcmWave ? CdSourceKind::Other : kind;
    info->rate = static_cast<int>(reader.SourceFormat().nSamplesPerSec);
    info->channels = reader.SourceFormat().nChannels;
    info->bits = 16;
    info->lengthMs = static_cast<int>(reader.DurationHns() / 10000);
    return info->lengthMs > 0;
}
