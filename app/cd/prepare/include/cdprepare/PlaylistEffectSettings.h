// The playlist's fifteen-band equaliser: its settings as stored per user,
// whether a burn renders through it, and handing them to the audio
// controller's playlist effect slot.
#pragma once

#include <array>

class CWaveOperationController;

inline constexpr char kPlaylistEffectFile[] = "PlaylistEffect.ini";
inline constexpr char kPlaylistEffectSection[] = "GraphEQ";

struct PlaylistEffectSettings {
    static constexpr int kBands = 15;
    static constexpr int kFlatWidth = 327680;   // 5.0 in 16.16
    static constexpr int kFullLevel = 6553600;  // 100 percent in 16.16

    std::array<int, kBands> gains{};
    std::array<int, kBands> widths = Filled(kFlatWidth);
    int levelA = kFullLevel;
    int levelB = kFullLevel;
    int program = -1;
    int on = 0;
    int modified = 0;

    // Gains, widths and levels at their neutral values; the switch, program
    // and modified flag do not count.
    bool IsFlat() const;
    // What a burn needs: switched on and not flat.
    bool IsActive() const { return on != 0 && !IsFlat(); }
    void Reset(int flatProgram);

private:
    static std::array<int, kBands> Filled(int value)
    {
        std::array<int, kBands> all{};
        all.fill(value);
        return all;
    }
};

// Reads section "GraphEQ" of the per-user "PlaylistEffect.ini"; the program,
// switch and modified flag keep the values held when their keys are missing.
void LoadPlaylistEffectSettings(PlaylistEffectSettings* settings);
// Writes the switch alone, as the window does when it changes or closes.
void StorePlaylistEffectSwitch(const PlaylistEffectSettings& settings);
// A 16.16 percentage as 16.16 decibels: 6 x log2(p / 100), truncated.
int PercentToDecibelParameter(int percent);
// Puts the built-in graphic equaliser into the controller's playlist slot
// and sets it from the settings.
void ApplyPlaylistEffectSettings(CWaveOperationController& controller, const PlaylistEffectSettings& settings);
// Only the switch of the equaliser already in the playlist slot.
void SetPlaylistEffectSwitch(CWaveOperationController& controller, int on);
