#include <cctype>
#include <cstring>

#include "VxWaveCore/WaveFile.h"

namespace {

struct KindSuffix {
    const char* suffix;
    AudioFileKind kind;
};

constexpr KindSuffix kSuffixes[] = {
    {".wav", AUDIOFILE_WAV}, {".mp3", AUDIOFILE_MP3}, {".aif", AUDIOFILE_AIFF}, {".aiff", AUDIOFILE_AIFF},
    {".au", AUDIOFILE_AU},   {".snd", AUDIOFILE_AU},  {".aa3", AUDIOFILE_OMA},  {".oma", AUDIOFILE_OMA},
    {".3gp", AUDIOFILE_3GP}, {".3g2", AUDIOFILE_3G2}, {".m4a", AUDIOFILE_AAC},  {".aac", AUDIOFILE_AAC},
    {".dsf", AUDIOFILE_DSF}, {".dff", AUDIOFILE_DFF}, {".wsd", AUDIOFILE_WSD},  {".rf6", AUDIOFILE_RF6},
};

bool EndsWith(const char* path, std::size_t length, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    if (length < n)
        return false;
    const char* tail = path + length - n;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i])
            return false;
    return true;
}

} // namespace

AudioFileKind wvGetAudioFileKind(const char* path, int rawFlag)
{
    if (!path)
        return AUDIOFILE_OTHER;
    const std::size_t length = std::strlen(path);
    for (const KindSuffix& entry : kSuffixes)
        if (EndsWith(path, length, entry.suffix))
            return entry.kind;
    if (rawFlag && EndsWith(path, length, ".raw"))
        return AUDIOFILE_RAW;
    return AUDIOFILE_OTHER;
}
