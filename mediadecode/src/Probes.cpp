// The probe exports.
#include "FileProbe.h"
#include "Mp4InfoReader.h"

#include "MediaDecode/MediaDecode.h"

#include <cstdio>

namespace {

constexpr int kInfoBitrateKbps[] = {16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128};

int StepKbps(int kbps)
{
    int step = 0;
    for (int entry : kInfoBitrateKbps)
        if (entry <= kbps)
            step = entry;
    return step;
}

}  // namespace

int get_3gpp(const char* path, int* codec, int* channels, int* sampleRate, double* seconds)
{
    FileProbe probe;
    if (!ProbeFile(path, probe))
        return -1;
    *codec = probe.codec;
    *channels = probe.channels;
    *sampleRate = probe.sampleRate;
    *seconds = probe.seconds;
    return 0;
}

int get_3gp_infostring(const char* path, char* text, int capacity)
{
    FileProbe probe;
    if (!ProbeFile(path, probe))
        return -1;
    const int kbps = StepKbps(probe.adts ? probe.kbps : static_cast<int>((probe.bitrate + 500) / 1000));
    if (capacity > 0)
        std::snprintf(text, static_cast<std::size_t>(capacity), "%dkbps %dHz %s", kbps, probe.sampleRate,
                      probe.channels == 1 ? "MONO" : "STEREO");
    return 0;
}

int get_3gp_bitrate(const char* path, int* bitrate, int* sampleRate, int* channels)
{
    Mp4InfoReader info;
    if (!ReadMp4Info(path, info))
        return -1;
    *bitrate = static_cast<int>(ProbeBitrate(info));
    *sampleRate = static_cast<int>(info.sampleRate);
    *channels = static_cast<int>(info.channels);
    return 0;
}
