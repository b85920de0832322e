#include "dialogs/EncoderSettings.h"

#include "shell/SettingsStore.h"

#include <algorithm>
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
