#include "dialogs/EncoderSettings.h"

#include "shell/SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>
#include <iterator>

namespace {

constexpr struct {
    const char* text;
    int value;
} kMp3[] = {{"Studio", -7}, {"CD", -6},   {"HiFi", -5}, {"Tape", -4}, {"Radio", -3}, {"Voice", -2},
            {"Phone", -1},  {"320", 320}, {"256", 256}, {"224", 224}, {"192", 192},  {"160", 160},
            {"128", 128},   {"112", 112}, {"96", 96},   {"80", 80},   {"64", 64},    {"56", 56},
            {"48", 48},     {"40", 40},   {"32", 32},   {"VBR", -99}};

constexpr struct {
    const char* text;
    std::uint32_t rate;
} kDsd[] = {{"2.8 (DSD64)", 2822400}, {"5.6 (DSD128)", 5644800}, {"11.2 (DSD256)", 11289600},
            {"3.07", 3072000},        {"6.14", 6144000},         {"12.28", 12288000}};

// The 3GP list is the first 56 of these.
constexpr const char* kAac[] = {
    "16kbps 16000Hz MONO",    "16kbps 22050Hz MONO",    "24kbps 16000Hz MONO",    "24kbps 22050Hz MONO",
    "24kbps 32000Hz MONO",    "24kbps 16000Hz STEREO",  "32kbps 16000Hz MONO",    "32kbps 22050Hz MONO",
    "32kbps 32000Hz MONO",    "32kbps 16000Hz STEREO",  "32kbps 22050Hz STEREO",  "40kbps 16000Hz MONO",
    "40kbps 22050Hz MONO",    "40kbps 32000Hz MONO",    "40kbps 44100Hz MONO",    "40kbps 16000Hz STEREO",
    "40kbps 22050Hz STEREO",  "48kbps 22050Hz MONO",    "48kbps 32000Hz MONO",    "48kbps 44100Hz MONO",
    "48kbps 16000Hz STEREO",  "48kbps 22050Hz STEREO",  "48kbps 32000Hz STEREO",  "56kbps 32000Hz MONO",
    "56kbps 44100Hz MONO",    "56kbps 48000Hz MONO",    "56kbps 16000Hz STEREO",  "56kbps 22050Hz STEREO",
    "56kbps 32000Hz STEREO",  "64kbps 44100Hz MONO",    "64kbps 48000Hz MONO",    "64kbps 16000Hz STEREO",
    "64kbps 22050Hz STEREO",  "64kbps 32000Hz STEREO",  "64kbps 44100Hz STEREO",  "80kbps 44100Hz MONO",
    "80kbps 48000Hz MONO",    "80kbps 16000Hz STEREO",  "80kbps 22050Hz STEREO",  "80kbps 32000Hz STEREO",
    "80kbps 44100Hz STEREO",  "96kbps 44100Hz MONO",    "96kbps 48000Hz MONO",    "96kbps 22050Hz STEREO",
    "96kbps 32000Hz STEREO",  "96kbps 44100Hz STEREO",  "112kbps 44100Hz MONO",   "112kbps 48000Hz MONO",
    "112kbps 32000Hz STEREO", "112kbps 44100Hz STEREO", "112kbps 48000Hz STEREO", "128kbps 44100Hz MONO",
    "128kbps 48000Hz MONO",   "128kbps 32000Hz STEREO", "128kbps 44100Hz STEREO", "128kbps 48000Hz STEREO",
    "192kbps 44100Hz MONO",   "192kbps 48000Hz MONO",   "192kbps 44100Hz STEREO", "192kbps 48000Hz STEREO",
    "256kbps 44100Hz MONO",   "256kbps 48000Hz MONO",   "256kbps 44100Hz STEREO", "256kbps 48000Hz STEREO",
    "320kbps 44100Hz STEREO", "320kbps 48000Hz STEREO"};
constexpr int k3gpCount = 56;
constexpr const char* k3gpFull[] = {"24kbps", "32kbps", "40kbps",  "48kbps",  "56kbps",
                                    "64kbps", "80kbps", "96kbps", "112kbps", "128kbps"};
static_assert(std::size(kAac) == 66);

constexpr int kOggBitrates[] = {64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 500};

std::string ReadText(const char* section, const char* key, const char* fallback)
{
    char buffer[256] = {};
    ReadStringSetting(section, key, fallback, buffer, sizeof buffer, kSettingsFileName, TRUE);
    return buffer;
}

} // namespace

int Mp3BitrateListSize()
{
    return static_cast<int>(std::size(kMp3));
}

int Mp3BitrateToListIndex(int value)
{
    for (int i = 0; i < Mp3BitrateListSize(); ++i)
        if (kMp3[i].value == value)
            return i;
    return -1;
}

int ListIndexToMp3Bitrate(int index)
{
    return index >= 0 && index < Mp3BitrateListSize() ? kMp3[index].value : 128;
}

std::string Mp3BitrateText(int value)
{
    const int index = Mp3BitrateToListIndex(value);
    return kMp3[index >= 0 ? index : Mp3BitrateToListIndex(128)].text;
}

Mp3Setting ReadMp3BitrateSetting()
{
    int value = ReadIntSetting("MP3BitrateDlg", "Bitrate", -4, kSettingsFileName, TRUE);
    if (Mp3BitrateToListIndex(value) < 0)
        value = 128;
    return {value, Mp3BitrateText(value)};
}

void WriteMp3BitrateSetting(int value)
{
    WriteIntSetting("MP3BitrateDlg", "Bitrate", value, kSettingsFileName, TRUE);
}

std::string ReadAacBitrateSetting()
{
    return ReadText("AACBitrateDlg", "AACBitrate", "128kbps 44100Hz STEREO");
}

std::string Read3gpBitrateSetting()
{
    return ReadText("3GPBitrateDlg", "3GPBitrate", "128kbps 44100Hz STEREO");
}

void WriteAacBitrateSetting(const std::string& text)
{
    WriteStringSetting("AACBitrateDlg", "AACBitrate", text.c_str(), kSettingsFileName, TRUE);
}

void Write3gpBitrateSetting(const std::string& text)
{
    WriteStringSetting("3GPBitrateDlg", "3GPBitrate", text.c_str(), kSettingsFileName, TRUE);
}

int Read3gpEncodeType()
{
    return ReadIntSetting("3GPBitrateDlg", "3GPType", 0, kSettingsFileName, TRUE);
}

void Write3gpEncodeType(int type)
{
    WriteIntSetting("3GPBitrateDlg", "3GPType", type, kSettingsFileName, TRUE);
}

std::vector<std::string> AacBitrateList()
{
    return {std::begin(kAac), std::end(kAac)};
}

std::vector<std::string> ThreeGpBitrateList(int type)
{
    if (type == 1)
        return {std::begin(k3gpFull), std::end(k3gpFull)};
    return {std::begin(kAac), std::begin(kAac) + k3gpCount};
}

bool ParseAacSetting(const std::string& text, AacSetting* setting)
{
    int kbps = 0;
    int rate = 0;
    char word[16] = {};
    const int fields = std::sscanf(text.c_str(), "%dkbps %dHz %15s", &kbps, &rate, word);
    if (fields < 1 || kbps <= 0)
        return false;
    *setting = {kbps, 0, 0};
    if (fields == 1)
        return true;
    // Case aside, as the dialogs' list search.
    const bool mono = ::strcasecmp(word, "MONO") == 0;
    if (fields != 3 || rate <= 0 || (!mono && ::strcasecmp(word, "STEREO") != 0))
        return false;
    setting->rate = rate;
    setting->channels = mono ? 1 : 2;
    return true;
}

int ReadFlacLevelSetting()
{
    const int level = ReadIntSetting("FLACCompLevelDlg", "FLACCompLevel", 5, kSettingsFileName, TRUE);
    return level < 0 || level > 8 ? 8 : level;
}

void WriteFlacLevelSetting(int level)
{
    WriteIntSetting("FLACCompLevelDlg", "FLACCompLevel", level, kSettingsFileName, TRUE);
}

OggVorbisSetting ReadOggVorbisSettings()
{
    OggVorbisSetting setting;
    setting.quality = ReadIntSetting("OggVorbis Settings", "Quality", setting.quality, kSettingsFileName, TRUE);
    setting.bitrate = ReadIntSetting("OggVorbis Settings", "Bitrate", setting.bitrate, kSettingsFileName, TRUE);
    setting.bitrateSpecified =
        ReadIntSetting("OggVorbis Settings", "BitrateSpecify", setting.bitrateSpecified, kSettingsFileName, TRUE);
    return setting;
}

void WriteOggVorbisSettings(const OggVorbisSetting& setting)
{
    WriteIntSetting("OggVorbis Settings", "Quality", setting.quality, kSettingsFileName, TRUE);
    WriteIntSetting("OggVorbis Settings", "Bitrate", setting.bitrate, kSettingsFileName, TRUE);
    WriteIntSetting("OggVorbis Settings", "BitrateSpecify", setting.bitrateSpecified, kSettingsFileName, TRUE);
}

int OggQualityBitrate(int quality)
{
    return kOggBitrates[std::clamp(quality, 0, static_cast<int>(std::size(kOggBitrates)) - 1)];
}

const char* DsdRateText(std::uint32_t rate)
{
    for (const auto& entry : kDsd)
        if (entry.rate == rate)
            return entry.text;
    return nullptr;
}

std::uint32_t ReadDsdRateSetting()
{
    return static_cast<std::uint32_t>(ReadIntSetting("DSDBitrateDlg2", "Bitrate", 2822400, kSettingsFileName, TRUE));
}

void WriteDsdRateSetting(std::uint32_t rate)
{
    WriteIntSetting("DSDBitrateDlg2", "Bitrate", static_cast<int>(rate), kSettingsFileName, TRUE);
}

int DsdRateCount()
{
    return static_cast<int>(std::size(kDsd));
}

std::uint32_t DsdRateAt(int index)
{
    return index >= 0 && index < DsdRateCount() ? kDsd[index].rate : kDsd[0].rate;
}
