// The effects a restoration chain position can hold, by their list index.
#pragma once

#include <string>

constexpr int kRestorationEffectCount = 4;
extern const char* const kRestorationEffectNames[kRestorationEffectCount]; // "None" first

// Puts effect `index` into chain position 0..3 ("None" empties it). An index
// outside 0..3 (no choice) changes nothing. 1 done, 0 refused after a message.
int SelectRestorationEffect(int position, int index);
