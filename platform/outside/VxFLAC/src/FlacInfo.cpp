#include "VxFLAC/VxFLAC.h"

#include <FLAC/metadata.h>

int FLAC_IsFLAC(const char* path, FLACStreamInfo* info)
{
    FLAC__StreamMetadata streamInfo;
    if (!path || !FLAC__metadata_get_streaminfo(path, &streamInfo))
        return 0;
    if (info) {
        info->sampleRate = streamInfo.data.stream_info.sample_rate;
        info->channels = static_cast<int>(streamInfo.data.stream_info.channels);
        info->bitsPerSample = static_cast<int>(streamInfo.data.stream_info.bits_per_sample);
        info->totalSamples = streamInfo.data.stream_info.total_samples;
    }
    return 1;
}
