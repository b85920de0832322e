#include "OggFile.h"

#include "VxOggVorbis/VxOggVorbis.h"

#include <sys/stat.h>

#include <climits>

int IsOggVorbis(const char* path, OggVorbisInfo* info)
{
    vxogg::OggFile file;
    if (!file.Open(path))
        return 0;
    const vorbis_info* vi = ov_info(file.Get(), -1);
    if (!vi || vi->channels < 1 || vi->rate < 1)
        return 0;
    if (info) {
        struct stat st{};
        const long long bytes = stat(path, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
        info->version = vi->version;
        info->channels = vi->channels;
        info->samplingRate = static_cast<int>(vi->rate);
        info->bitRateUpper = static_cast<int>(vi->bitrate_upper);
        info->bitRateNominal = static_cast<int>(vi->bitrate_nominal);
        info->bitRateLower = static_cast<int>(vi->bitrate_lower);
        info->fileSize = bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
        const ogg_int64_t total = ov_pcm_total(file.Get(), -1);
        info->totalSamples = total > 0 ? total : 0;
    }
    return 1;
}
