#include "cdprepare/PlaylistEffectSettings.h"

#include "VxWaveCore/FileConversion.h"
#include "playback/WaveOperationController.h"
#include "shell/SettingsStore.h"

#include <cmath>
#include <cstdio>
#include <climits>
#include <cstdlib>

namespace {

constexpr GUID kGraphicEqualiser = {0xF8F1AFCE, 0x56BA, 0x4B86, {0xBF, 0x19, 0x48, 0x23, 0xC2, 0x74, 0x72, 0x71}};
constexpr int kPlaylistSlot = 6;

int ReadValue(const char* key, long fallback)
{
    char defaultText[16];
    std::snprintf(defaultText, sizeof defaultText, "%ld", fallback);
    // The stored values are read through a ten-byte buffer.
    char value[10] = {};
    ReadStringSetting(kPlaylistEffectSection, key, defaultText, value, sizeof value, kPlaylistEffectFile, TRUE);
    return static_cast<int>(std::strtol(value, nullptr, 10));
}

int ReadParam(int n, long fallback)
{
    char key[16];
    std::snprintf(key, sizeof key, "Param%d", n);
    return ReadValue(key, fallback);
}

} // namespace

bool PlaylistEffectSettings::IsFlat() const
{
    for (int i = 0; i < kBands; ++i)
        if (gains[i] != 0 || widths[i] != kFlatWidth)
            return false;
    return levelA == kFullLevel && levelB == kFullLevel;
}

void PlaylistEffectSettings::Reset(int flatProgram)
{
    gains.fill(0);
    widths.fill(kFlatWidth);
    levelA = levelB = kFullLevel;
    on = 0;
    modified = 0;
    program = flatProgram;
}

void LoadPlaylistEffectSettings(PlaylistEffectSettings* s)
{
    s->program = ReadValue("PGM", s->program);
    s->on = ReadParam(0, s->on);
    for (int i = 0; i < PlaylistEffectSettings::kBands; ++i) {
        s->gains[i] = ReadParam(1 + i, 0);
        s->widths[i] = ReadParam(16 + i, PlaylistEffectSettings::kFlatWidth);
    }
    s->levelA = ReadParam(31, PlaylistEffectSettings::kFullLevel);
    s->levelB = ReadParam(32, PlaylistEffectSettings::kFullLevel);
    s->modified = ReadValue("Modify", s->modified);
}

void StorePlaylistEffectSwitch(const PlaylistEffectSettings& settings)
{
    WriteIntSetting(kPlaylistEffectSection, "Param0", settings.on, kPlaylistEffectFile, TRUE);
}

int PercentToDecibelParameter(int percent)
{
    const double p = percent / 65536.0;
    if (p <= 0.0)
        return INT_MIN;
    return static_cast<int>(6.0 * std::log2(p / 100.0) * 65536.0);
}

void ApplyPlaylistEffectSettings(CWaveOperationController& controller, const PlaylistEffectSettings& s)
{
    controller.SetPlaylistEffect(kGraphicEqualiser);
    const auto set = [&controller](int index, int value) {
        controller.SetFilterParameter(-1, 0, kPlaylistSlot, FILTERKIND_GRAPHIC_EQ, index, value, 0);
    };
    set(35, 1);
    set(0, s.on);
    set(2, PercentToDecibelParameter(s.levelA));
    set(1, PercentToDecibelParameter(s.levelB));
    for (int i = 0; i < PlaylistEffectSettings::kBands; ++i)
        set(4 + i, s.gains[i]);
    for (int i = 0; i < PlaylistEffectSettings::kBands; ++i)
        set(19 + i, s.widths[i]);
}

void SetPlaylistEffectSwitch(CWaveOperationController& controller, int on)
{
    controller.SetFilterParameter(-1, 0, kPlaylistSlot, FILTERKIND_GRAPHIC_EQ, 0, on, 0);
}
