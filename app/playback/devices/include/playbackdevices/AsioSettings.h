// The user's choices for the loaded low-latency driver: which channel pairs
// and clock source it uses and the highest PCM rate a stream may ask for.
#pragma once

#include <string>
#include <vector>

inline constexpr char kAsioOutputPairKey[] = "ASIOOutSetting";
inline constexpr char kAsioInputPairKey[] = "ASIOInSetting";
inline constexpr char kAsioClockSourceKey[] = "ASIOClockSourceSetting";
inline constexpr char kAsioDirectMonitorKey[] = "ASIODirectMonitorSetting";
inline constexpr char kAsioMaxRateKey[] = "ASIOMaxFSSetting";

int ReadAsioDirectMonitorSetting();
// -1: no limit.
long ReadAsioMaxFsSetting();
void WriteAsioMaxFsSetting(long value);
// A stored choice, or `fallback` when none is stored.
int ReadAsioChoice(const char* key, int fallback);
void WriteAsioChoice(const char* key, int value);

// One entry per stereo pair of the loaded driver: the first channel's name
// and " %d & %d" with both channel numbers counted from 1.
std::vector<std::string> AsioChannelPairNames(bool input);
std::vector<std::string> AsioClockSourceNames();
// The rate limits offered: -1 ("AUTO"), then the high rates.
const std::vector<long>& AsioMaxRateChoices();
// Applies the stored pairs and clock source to the engine's new buffers.
void ApplyStoredAsioChoices();
void ShowAsioControlPanel();
