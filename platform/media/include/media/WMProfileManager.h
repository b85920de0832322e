// The runtime's profile manager: system profiles of one version at a time,
// and profiles in the runtime's text form.
#pragma once

#include "media/MediaResults.h"
#include "media/SystemProfiles.h"
#include "win32/mmreg.h"

#include <string>

namespace mediaplatform {

// One loaded profile: an audio stream, maybe a video stream, and any
// stream of another kind (which the writer refuses).
struct WMProfile {
    GUID id{};
    std::string name;
    bool hasAudio = false;
    bool hasVideo = false;
    bool hasOther = false;
    // The audio stream's encoder (1 or 2), channels, rate, bits per second.
    int encoder = 0;
    int channels = 0;
    int rate = 0;
    int bitRate = 0;
};

class WMProfileManager {
public:
    HRESULT SetSystemProfileVersion(DWORD version);
    DWORD GetSystemProfileVersion() const { return version_; }
    HRESULT GetSystemProfileCount(DWORD* count) const;
    HRESULT LoadSystemProfile(DWORD index, WMProfile* profile) const;
    // The text form: <profile> with <streamconfig majortype="{...}"> entries,
    // the audio one holding a <waveformatex> with wFormatTag 352 or 353,
    // nChannels, nSamplesPerSec and nAvgBytesPerSec.
    HRESULT LoadProfileByData(const char16_t* text, WMProfile* profile) const;

private:
    DWORD version_ = 0x80000;
};

// The stored format of an encoder's stream (tag 352 or 353), as the
// encoder reports it; false when the encoder refuses the settings.
bool WmaStreamFormat(int encoder, int channels, int rate, int bitRate, WAVEFORMATEX* format);

}  // namespace mediaplatform
