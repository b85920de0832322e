#include "builtin/PresetFormat.h"

namespace Soup {

void CKavlenPresetFormat::SetStreamInfo(int channels, int sampleRate, int third)
{
    channels_ = channels;
    sampleRate_ = sampleRate;
    third_ = third;
}

int CKavlenPresetFormat::Probe(const void*, int, int* channels, int* sampleRate)
{
    if (channels)
        *channels = channels_;
    if (sampleRate)
        *sampleRate = sampleRate_;
    return kPresetLoaded;
}

bool CKavlenPresetFormat::AskUser(const char*, const char*)
{
    return true;
}

bool CKavlenPresetFormat::MayLoadVersion(int storedVersion, const char* text)
{
    if (GetFormatVersion() >= storedVersion || asked_ != -1)
        return true;
    if (!AskUser("Warning", text))
        return false;
    asked_ = 1;
    return true;
}

} // namespace Soup
