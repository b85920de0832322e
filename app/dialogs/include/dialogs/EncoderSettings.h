// The encoders' stored choices (per user, in the main settings file) and
// their display texts, read without opening a dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// MP3: above 0 kbit/s, -7..-1 the quality presets, -99 VBR.
struct Mp3Setting {
    int value;
    std::string text;
};
int Mp3BitrateToListIndex(int value); // -1 for a value not listed
int ListIndexToMp3Bitrate(int index); // 128 for an index not listed
int Mp3BitrateListSize();
// The list text of the value; "128" for one not listed.
std::string Mp3BitrateText(int value);
// The stored value (default -4); one not listed reads as 128.
Mp3Setting ReadMp3BitrateSetting();
void WriteMp3BitrateSetting(int value);

// AAC, 3GP and 3GP2: a list text such as "128kbps 44100Hz STEREO", or for
// the FULL kind of 3GP a bit rate alone ("48kbps").
std::string ReadAacBitrateSetting();
std::string Read3gpBitrateSetting();
void WriteAacBitrateSetting(const std::string& text);
void Write3gpBitrateSetting(const std::string& text);
// 0 3GP, 1 FULL.
int Read3gpEncodeType();
void Write3gpEncodeType(int type);
std::vector<std::string> AacBitrateList();
std::vector<std::string> ThreeGpBitrateList(int type);

struct AacSetting {
    int kilobitsPerSecond;
    int rate;     // 0: the audio's own
    int channels; // 0: the audio's own
};
// False for a text that is neither form.
bool ParseAacSetting(const std::string& text, AacSetting* setting);

// FLAC compression 0..8 (default 5); a stored value outside reads as 8.
int ReadFlacLevelSetting();
void WriteFlacLevelSetting(int level);

struct OggVorbisSetting {
    int bitrate = 112; // kbit/s
    int quality = 3;   // 0..10
    int bitrateSpecified = 0;
};
OggVorbisSetting ReadOggVorbisSettings();
void WriteOggVorbisSettings(const OggVorbisSetting& setting);
// The bit rate a quality index stands for.
int OggQualityBitrate(int quality);

// DSD sampling rates: "2.8 (DSD64)" and the others; null for a rate not listed.
const char* DsdRateText(std::uint32_t rate);
std::uint32_t ReadDsdRateSetting(); // default 2822400
void WriteDsdRateSetting(std::uint32_t rate);
int DsdRateCount();
std::uint32_t DsdRateAt(int index);
